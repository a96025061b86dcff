/*
 * Runs the tool from start to exit. The initialisers and the exit cleanup come first, then
 * getOptions fills the shared settings and errorCode, and doIt converts only if errorCode is still
 * 0. A failure halts with 1, a completed run with 0.
 */
#include "common/filenamecheck.h"
#include "common/filenamesplit.h"
#include "common/xmsdriver.h"
#include "platform/dos/program.h"
#include "runpick/keyslot/keyslotfile.h"
#include "spectrum/exitcleanup/exitcleanup.h"
#include "spectrum/specback/specback.h"
#include "spectrum/toolframe/toolframe.h"

namespace Specback {

namespace {

// A file that cannot be written is not reported.
void writeExchangeFile() {
  const std::string in = settings.inFileName + " ", out = settings.outFileName + " ";
  KeySlotFile::tryWritePairs(settings.tempDir + "FNDELTA.TXT", {{"DFT file", in},
                                                               {"WAV file", out},
                                                               {"Source file", in},
                                                               {"Destination file", out}});
}

}  // namespace

void specbackMain() {
  XmsDriver::xmsInit();
  FileNameCheck::fileNameCheckInit();
  FileNameSplit::fileNameSplitInit();
  ExitCleanup::installExitCleanup();
  getOptions(ToolFrame::commandWords());
  // getOptions sets the quiet flag, so the banner has to wait until the command line has been
  // read.
  if (!ExitCleanup::quiet) ToolFrame::showBanner(" QL Specback              Version 1.0 ");
  if (errorCode == 0) doIt();
  if (errorCode != 0) {
    if (!ExitCleanup::quiet) ToolFrame::printError(errorMessage(errorCode));
    dos::halt(1);
  }
  // Without a temporary directory there is no place for the exchange file, and it is skipped.
  if (!settings.tempDir.empty()) writeExchangeFile();
  dos::halt(0);
}

}  // namespace Specback
