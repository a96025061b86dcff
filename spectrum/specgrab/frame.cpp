/*
 * Runs the WAV to DFT conversion as a fixed sequence joined by errorCode: getOptions and doIt set
 * it, and a value other than 0 leads to a message and exit code 1. The error message is printed in
 * quiet mode too; only the banner depends on the quiet flag here.
 */
#include "common/filenamecheck.h"
#include "common/filenamesplit.h"
#include "common/xmsdriver.h"
#include "platform/dos/program.h"
#include "runpick/keyslot/keyslotfile.h"
#include "spectrum/exitcleanup/exitcleanup.h"
#include "spectrum/specgrab/specgrab.h"
#include "spectrum/toolframe/toolframe.h"

namespace Specgrab {

namespace {

void writeExchangeFile() {
  const std::string in = settings.inFileName + " ", out = settings.outFileName + " ";
  KeySlotFile::writePairs(settings.tempDir + "FNDELTA.TXT", {{"WAV file", in},
                                                            {"DFT file", out},
                                                            {"Source file", in},
                                                            {"Destination file", out}});
}

}  // namespace

void specgrabMain() {
  XmsDriver::xmsInit();
  FileNameCheck::fileNameCheckInit();
  FileNameSplit::fileNameSplitInit();
  ExitCleanup::installExitCleanup();
  getOptions(ToolFrame::commandWords());
  // The flag is known only after getOptions, which is why the banner follows it.
  if (!ExitCleanup::quiet) ToolFrame::showBanner(" QL Specgrab              Version 1.0 ");
  if (errorCode == 0) doIt();
  if (errorCode != 0) {
    ToolFrame::printError(errorMessage(errorCode));
    dos::halt(1);
  }
  if (!settings.tempDir.empty()) writeExchangeFile();
  dos::halt(0);
}

}  // namespace Specgrab
