/*
 * Runs the tool from command line to exit code: the options are read, the conversion follows if
 * they gave no error, and any failure from either ends in one message and exit code 1.
 */
#include "platform/dos/program.h"
#include "runpick/keyslot/keyslotfile.h"
#include "spectrum/spec386/spec386.h"
#include "spectrum/toolframe/toolframe.h"

namespace Spec386 {

namespace {

// When the file cannot be created the run still counts as successful.
void writeExchangeFile() {
  const std::string in = settings.inFileName + " ", out = settings.outFileName + " ";
  KeySlotFile::tryWritePairs(dos::shortString(settings.tempDir + "FNDELTA.TXT"),
                             {{"DFT file", in},
                              {"Source file", in},
                              {"WAV file", out},
                              {"Destination file", out}});
}

}  // namespace

void spec386Main() {
  getOptions(ToolFrame::commandWords());
  if (!settings.quiet) ToolFrame::showBanner(" QL Spec386 for 386+      Version 1.0 ");
  if (errorCode == 0) doIt();
  if (errorCode != 0) {
    if (!settings.quiet) ToolFrame::printError(errorMessage(errorCode));
    dos::halt(1);
  }
  // Reached only after a successful conversion, so the exchange file names a WAV file that has
  // been completed.
  if (!settings.tempDir.empty()) writeExchangeFile();
  dos::halt(0);
}

}  // namespace Spec386
