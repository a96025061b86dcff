/*
 * Runs the conversion from start-up to exit code: it notes the start directory, hooks an exit
 * procedure, changes directory, reads the command line and passes one Song through reading,
 * merging, timing and writing. Failures travel in the shared `errorCode`; once it is set, the
 * reader and the writer return at once, and the end of the run turns it into a message and exit
 * code 1.
 */
#include "scorecut/frame.h"

#include <cstdio>

#include "common/banner.h"
#include "common/filenamecheck.h"
#include "common/filenamesplit.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "runpick/keyslot/keyslotfile.h"
#include "scorecut/commandline.h"
#include "scorecut/lstwriter.h"
#include "scorecut/merging.h"
#include "scorecut/midireader.h"
#include "scorecut/scorecut.h"
#include "scorecut/timing.h"

namespace Scorecut {

namespace {

dos::ExitProcedure previousExitProc = nullptr;

void errorExitProc() {
  // Unhooks this procedure before anything else, so it is no longer installed when it halts below.
  dos::exitProc = previousExitProc;
  dos::changeDir(startDir);
  if (dos::runtimeError != 0 && !settings.quiet) {
    std::fputs("\n   ERROR: Generic screwup. Exiting program.\n\n", stdout);
    std::fflush(stdout);
    dos::halt(1);
  }
}

void writeFnDelta() {
  KeySlotFile::writePairs(settings.tempDir + "fnDelta.TXT",
                          {{"File #1", FileNameSplit::namePart(settings.midDir + settings.srcName)},
                           {"File #2", FileNameSplit::namePart(settings.lstDir + settings.dstName)}});
}

void errorHandler() {
  // Quiet mode drops only the text; the exit code still tells of the error.
  if (errorCode == 0 || settings.quiet) return;
  Banner::showBanner(" QL Scorecut              Version 1.0 ",
                     " Converts MIDI files to LST lists     ");
  std::printf("\n   ERROR: %s\n", errorMessage(errorCode).c_str());
  std::fflush(stdout);
}

}  // namespace

void scorecutMain() {
  FileNameCheck::fileNameCheckInit();
  FileNameSplit::fileNameSplitInit();
  startDir = dos::currentDir();
  previousExitProc = dos::exitProc;
  dos::exitProc = errorExitProc;
  programDir = dos::programDir();
  // Relative paths from the command line now start at the parent of the program's directory.
  // startDir has to be read before this change, or the exit procedure could not return there.
  dos::check(dos::changeDir(programDir + ".."));
  parseCommandLine(dos::paramList());
  Song song;
  readMidiFile(song);
  mergeInstruments(song);
  convertTicksToMs(song);
  writeLstFile(song);
  if (!settings.tempDir.empty() && errorCode == 0) writeFnDelta();
  errorHandler();
  dos::halt(errorCode != 0 ? 1 : 0);
}

}  // namespace Scorecut
