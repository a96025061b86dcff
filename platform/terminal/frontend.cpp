#include "platform/terminal/frontend.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/dos/childhooks.h"
#include "platform/machine/machine.h"
#include "platform/script/script.h"
#include "platform/terminal/ttyfrontend.h"

namespace terminal {

namespace {

machine::FrontEnd* own = nullptr;  // the front end this process started
TtyFrontEnd* ownTty = nullptr;     // the same, when it is a terminal's
bool started = false;

void beforeChild() {
  if (machine::frontEnd()) machine::frontEnd()->handOver();
}

void afterChild() {
  if (machine::frontEnd()) machine::frontEnd()->takeBack();
}

void atExit() { stopFrontEnd(); }

const int fatalSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV,
                            SIGBUS, SIGFPE, SIGILL,  SIGABRT};

void onFatalSignal(int sig) {
  if (ownTty) ownTty->emergencyRestore();
  signal(sig, SIG_DFL);
  raise(sig);
}

void onResize(int) { TtyFrontEnd::noteResize(); }
void onContinue(int) { TtyFrontEnd::noteContinue(); }

void catchSignals() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = onFatalSignal;
  for (int sig : fatalSignals) {
    struct sigaction old;
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // left ignored, as the parent wanted
    sigaction(sig, &sa, nullptr);
  }
  sa.sa_handler = onResize;
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = onContinue;
  sigaction(SIGCONT, &sa, nullptr);
}

// The script's path made absolute, so that children that start elsewhere find it.
std::string absoluteScript(const char* path) {
  char full[PATH_MAX];
  if (path[0] != '/' && realpath(path, full)) {
    setenv("QL_SCRIPT", full, 1);
    return full;
  }
  return path;
}

}  // namespace

void startFrontEnd() {
  if (started) return;
  started = true;
  machine::state();
  const char* scriptFile = std::getenv("QL_SCRIPT");
  if (scriptFile && *scriptFile) {
    own = new script::ScriptFrontEnd(absoluteScript(scriptFile));
  } else {
    bool tty = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    ownTty = new TtyFrontEnd(STDIN_FILENO, tty ? STDOUT_FILENO : -1, tty);
    own = ownTty;
    if (tty) catchSignals();
    ownTty->start();
  }
  machine::setFrontEnd(own);
  dos::setChildHooks({beforeChild, afterChild});
  std::atexit(atExit);
}

void stopFrontEnd() {
  if (own) own->stop();
}

}  // namespace terminal
