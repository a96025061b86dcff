/*
 * Runs the viewer as a child program while a tick routine hangs on the timer, and sees to it that
 * the hook comes off again. runViewer removes it when the child returns; the exit procedure does
 * so if the program ends earlier. Both go through unhook(), where the shared flag makes a second
 * call do nothing.
 */
#include "helpers/viewerwrap/viewerwrap.h"

#include "platform/crt/crt.h"
#include "platform/dos/dos.h"
#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "platform/machine/timer.h"
#include "platform/terminal/frontend.h"
#include "scopix/keystuffer/keystuffer.h"

namespace ViewerWrap {

namespace {

dos::ExitProcedure previousExitProc = nullptr;
void (*restoreAfterUnhook)() = nullptr;
bool hooked = false;

void unhook() {
  if (!hooked) return;
  machine::unhookTimer();
  hooked = false;
  if (restoreAfterUnhook) restoreAfterUnhook();
}

void wrapperExitProc() {
  // The previous procedure goes back first, so the halt below does not find this one installed
  // again.
  dos::exitProc = previousExitProc;
  unhook();
  if (dos::runtimeError != 0) {
    Crt::textMode80();
    Crt::writeLn();
    Crt::writeLn("   ERROR: Generic screwup. Exiting program.");
    Crt::writeLn();
    dos::halt(1);
  }
}

}  // namespace

std::string viewerCommandLine(const std::string& prefix) {
  std::string line = prefix;
  for (int i = 1; i <= dos::paramCount(); ++i) line += dos::paramStr(i) + " ";
  return dos::shortString(line);
}

void installExitProc(void (*afterUnhook)()) {
  restoreAfterUnhook = afterUnhook;
  previousExitProc = dos::exitProc;
  dos::exitProc = wrapperExitProc;
}

bool runViewer(const std::string& commandLine, void (*tick)(), void (*afterUnhook)()) {
  // Replaces the routine given to installExitProc, even by null, so a caller that needs it must
  // pass it here too.
  restoreAfterUnhook = afterUnhook;
  // The viewer shows its picture on this program's screen: the session (and its
  // terminal) is this program's, also when the viewer's output goes to NUL.
  terminal::startFrontEnd();
  dos::ChildStreams streams;
  if (tick) {
    // Set before the hook itself, so that an exit from here on still unhooks.
    hooked = true;
    machine::hookTimer(tick);
    streams.output = "NUL";  // the viewer's console output is swallowed
  }
  dos::ExecResult r =
      dos::execProgram(dos::programDir() + "TPICEM.EXE", dos::splitCommandTail(commandLine), streams);
  unhook();
  return r.loadError == 0 && r.streamError == 0 && r.exitWord == 0;
}

void typeKey(uint8_t ch, uint8_t scan) {
  // Emptying the buffer first keeps a tick that types on every call from piling up keys the viewer
  // has not read.
  KeyStuffer::flushKeyboard();
  KeyStuffer::stuffKey(ch, scan);
}

}  // namespace ViewerWrap
