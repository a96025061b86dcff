#include "voxed/viewhelp/viewhelp.h"

#include <string>

#include "platform/dos/dos.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/swapexec/swapexec.h"
#include "voxed/console/console.h"
#include "voxed/exchange/keyslots.h"
#include "voxed/pointer/pointer.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/settings/settings.h"
#include "voxed/startup/startup.h"
#include "voxed/table/table.h"

namespace Voxed {

namespace {

SampleNode* currentSample() {
  SampleNode* s = findRow(currentLine).sample;
  if (!s) showError("No sample selected!");
  return s;
}

// Before a child program: the editor's page kept, the cursor at the top left.
void leaveScreen() {
  pointerHide();
  pushPage();
  gotoCell(1, 1);
}

// After it: the pointer where it was, the editor's screen back.
void returnToScreen() {
  FastVideo::setCursorVisibility(0x2000);
  setPointerRanges();
  setPointerCell(textCol, textRow);
  setTextPointer();
  showStatusLine();
  popPage();
}

}  // namespace

void captureFunctionKeys() {
  if (SampleNode* s = currentSample()) captureFunctionKeys(*s);
}

void viewSampleWav() {
  SampleNode* s = currentSample();
  if (!s) return;
  const std::string exchangeFile = tempDir + "FNDELTA.TXT";
  if (!tempDir.empty() && writeExchangeFile(exchangeFile, viewPairs(*s)) != dos::ResultWrite::written) {
    showError("Can not write to " + exchangeFile + "!");
    return;
  }
  // Scopix runs in WAV: it gets the directories as full paths.
  const std::string commandLine = viewCommandLine(
      tempDir.empty() ? "" : absoluteDirectory(tempDir), absoluteDirectory(wavDirectory), *s);
  leaveScreen();
  const std::string here = dos::currentDir();
  dos::changeDir(programDir + "..\\WAV");
  SwapExec::execSwapped(programDir + "Scopix", commandLine, SwapExec::swapAnyMedium, 0xFFFF, false);
  dos::changeDir(here);
  returnToScreen();
  if (!tempDir.empty()) readViewPairs(exchangeFile);
  pointerShow();
}

void runEditorHelp() {
  leaveScreen();
  SwapExec::execSwapped("EXE\\HELP", "Voxed.TXT", SwapExec::swapAnyMedium, 0xFFFF, false);
  returnToScreen();
  pointerShow();
}

}  // namespace Voxed
