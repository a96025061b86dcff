/*
 * Runs the program from start-up to exit code. songbakeMain hooks errorExitProc, parses the
 * command line, renders, and halts with 1 if errorCode is set, else with 0. Failures of these
 * steps travel in the shared errorCode, which errorHandler prints unless quiet; runtime errors are
 * reported by errorExitProc instead.
 */
#include "songbake/frame.h"

#include <cstdio>

#include "common/banner.h"
#include "common/filenamecheck.h"
#include "common/filenamesplit.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "runpick/keyslot/keyslotfile.h"
#include "songbake/commandline.h"
#include "songbake/lstrender.h"
#include "songbake/outputfile.h"
#include "songbake/songbake.h"
#include "songbake/xmsblocks.h"

namespace Songbake {

namespace {

dos::ExitProcedure previousExitProc = nullptr;

// Unhooks itself first, so that dos::exitProc already holds the earlier procedure when the halt
// below is reached.
void errorExitProc() {
  dos::exitProc = previousExitProc;
  freeHeldXmsBlocks();
  discardOutputFile();  // a render that did not finish leaves the old file
  dos::changeDir(startDir);
  if (dos::runtimeError != 0 && !settings.quiet) {
    std::fputs("\n   ERROR: Generic screwup. Exiting program.\n\n", stdout);
    std::fflush(stdout);
    dos::halt(1);
  }
}

void showBanner() {
  if (settings.quiet) return;
  Banner::showBanner(" QL Songbake              Version 1.0 ",
                     " Renders LST event lists to WAV files ");
}

void writeFnDelta() {
  KeySlotFile::writePairs(settings.tempDir + "FnDelta.TXT",
                          {{"File #1", FileNameSplit::namePart(settings.lstDir + settings.srcName)},
                           {"File #2", FileNameSplit::namePart(settings.songDir + settings.dstName)}});
}

void errorHandler() {
  if (errorCode == 0 || settings.quiet) return;
  std::printf("\n   ERROR: %s\n", errorMessage(errorCode).c_str());
  std::fflush(stdout);
}

}  // namespace

void songbakeMain() {
  initXms();
  FileNameCheck::fileNameCheckInit();
  FileNameSplit::fileNameSplitInit();
  // Saved before the hook goes in, because errorExitProc changes back to startDir.
  startDir = dos::currentDir();
  previousExitProc = dos::exitProc;
  dos::exitProc = errorExitProc;
  programDir = dos::programDir();
  dos::check(dos::changeDir(programDir + ".."));
  parseCommandLine(dos::paramList());
  // Follows the command line, since settings.quiet decides whether the banner appears.
  showBanner();
  // Returns at once if errorCode is already set, so a command line error reaches errorHandler
  // unchanged.
  renderLstFile();
  if (!settings.tempDir.empty() && errorCode == 0) writeFnDelta();
  errorHandler();
  dos::halt(errorCode != 0 ? 1 : 0);
}

}  // namespace Songbake
