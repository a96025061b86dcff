/*
 * Brings the editor from program start to its first screen, or to an error report. startUp runs
 * its stages in order and passes errorCode along: settings, command line and PRG file are each
 * tried only while it is still 0, so the first failing stage decides the message. The screen is
 * drawn last, which leaves it untouched for showStartupError after a failure. The function-key
 * window is separate and relies on the page stack to restore what it covers.
 */
#include "voxed/startup/startup.h"

#include <cstdio>
#include <vector>

#include "common/banner.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "platform/machine/keyboard.h"
#include "platform/terminal/frontend.h"
#include "ui/fastvideo/fastvideo.h"
#include "voxed/console/console.h"
#include "voxed/exchange/keyslots.h"
#include "voxed/testnote/testnote.h"
#include "voxed/pointer/pointer.h"
#include "voxed/prg/prgreader.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/settings/settings.h"
#include "voxed/startup/commandline.h"
#include "voxed/startup/startupmessages.h"
#include "voxed/table/table.h"
#include "voxed/table/tableview.h"

namespace Voxed {

std::string startDir;
std::string programDir;
std::string tempDir;
int errorCode = 0;

namespace {

// Both texts are 38 characters long, like the rule in reportInPane; another length would push the
// right border out of line.
const std::string bannerTitle = " Voxed                    Version 1.0 ";
const std::string bannerNotice = " Edits and auditions PRG instruments  ";

std::vector<std::string> commandLineWords() { return dos::paramList(); }

void processCommandLine() {
  // The current values go in first, so a setting without an option on the command line comes back
  // as the settings file or the defaults left it.
  CommandLineValues values{prgDirectory, wavDirectory, tempDir, prgFileName};
  errorCode = processCommandLine(commandLineWords(), values);
  prgDirectory = values.prgDirectory;
  wavDirectory = values.wavDirectory;
  tempDir = values.tempDir;
  prgFileName = values.prgFileName;
}

void drawEditorScreen() {
  initPages();
  FastVideo::setCursorVisibility(0x2000);
  repaintScreen();
  drawMenuBar();
  showStatusLine();
  if (!instrumentEmpty()) {
    drawTable(true);
    if (instrument.sampleParamsModified) showWarning("Sample parameters modified!");
  }
  setPointerRanges();
  setPointerCell(3, 1);
  pointerShow();
  setTextPointer();
}

// The report inside the menu shell's right pane, in the PC character set.
void reportInPane(const std::vector<std::string>& message) {
  const std::string rule(38, '\xC4');
  textWindow(25, 2, 79, 23);
  setTextColours(black, lightGrey);
  clearWindow();
  writeLine();
  writeLine(" \xDA" + rule + "\xBF");
  writeText(" \xB3");
  setTextColours(red, lightGrey);
  writeText(bannerTitle.substr(0, 10));
  setTextColours(black, lightGrey);
  writeLine(bannerTitle.substr(10) + "\xB3");
  writeLine(" \xB3" + bannerNotice + "\xB3");
  writeLine(" \xC0" + rule + "\xD9");
  writeLine();
  for (size_t i = 0; i < message.size(); ++i) writeLine((i == 0 ? "   ERROR: " : "") + message[i]);
}

void reportOnStandardOutput(const std::vector<std::string>& message) {
  terminal::stopFrontEnd();
  Banner::showBanner(bannerTitle, bannerNotice);
  std::string text = "\n";
  for (size_t i = 0; i < message.size(); ++i) text += (i == 0 ? "   ERROR: " : "") + message[i] + "\n";
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

void uiInit() {}

void startUp() {
  startDir = dos::currentDir();
  programDir = dos::programDir();
  // The settings file and the default paths are relative, so the suite root must be the current
  // directory before any of them is used.
  dos::check(dos::changeDir(programDir + ".."));
  errorCode = 0;
  if (!mouseDriverPresent())
    errorCode = 6;
  else if (!mouseDriverResets())
    errorCode = 7;
  if (errorCode == 0) {
    resetKeySlots();
    instrument.unsavedChanges = instrument.sampleParamsModified = false;
    currentView = viewSample;
    setDefaultSettings();
    errorCode = readVoxedIni();
    tempDir.clear();
    prgFileName.clear();
  }
  if (errorCode == 0) processCommandLine();
  // Runs after the command line so that relative /PRG and /WAV values are resolved as well, and
  // before the load, which is given both directories.
  makeSettingsAbsolute();
  instrument.clear();
  topLine = currentLine = 1;
  resetTestNote();
  if (errorCode == 0 && !prgFileName.empty())
    errorCode = PrgReader::loadPrgLines(prgFileName, prgDirectory, wavDirectory, instrument,
                                        sampleWavPath);
  if (errorCode != 0) return;
  drawEditorScreen();
}

void showStartupError() {
  const std::vector<std::string> message = startupMessage(errorCode, currentPrgPath(), sampleWavPath);
  if (!tempDir.empty())
    reportInPane(message);
  else
    reportOnStandardOutput(message);
}

void showFunctionKeys() {
  pointerHide();
  pushPage();
  const std::string rule(50, '\xC4'), blanks(50, ' ');
  // The frame text is 54 characters wide and fills columns 25..78 of rows 5..20. The shadow takes
  // column 79 and row 21, so the whole window stays within the rows that popPage can restore.
  FastVideo::fastWrite(5, 25, 0x13, " \xDA" + rule + "\xBF ");
  for (int row = 6; row <= 19; ++row) FastVideo::fastWrite(row, 25, 0x13, " \xB3" + blanks + "\xB3 ");
  FastVideo::fastWrite(20, 25, 0x13, " \xC0" + rule + "\xD9 ");
  FastVideo::fillAttrRect(5, 79, 16, 1, 0x08);
  FastVideo::fillAttrRect(21, 26, 1, 54, 0x08);
  FastVideo::fastWriteCentred(5, 25, 79, 0x1F, " Function keys ");
  FastVideo::fastWrite(7, 28, 0x1F, "Key        Title                Current value   ");
  for (int k = 1; k <= 10; ++k) {
    const KeySlotFile::KeySlot& slot = keySlots[size_t(k - 1)];
    // The label is built in two steps: slot 10 first gives "F 0", then the "1" written over the
    // blank makes it "F10". Slots 1..9 keep the blank.
    FastVideo::fastWrite(k + 8, 28, 0x1A, "F " + std::to_string(k % 10));
    if (k == 10) FastVideo::fastWrite(k + 8, 29, 0x1A, "1");
    FastVideo::fastWrite(k + 8, 39, 0x1A, slot.title);
    FastVideo::fastWrite(k + 8, 60, 0x1B, slot.value);
  }
  pointerShow();
  // Waits for a key or either button. The keys are then read until none is left, so the one that
  // closes the window does not reach the editor as a command.
  while (!machine::keyPressed() && !buttonPressed(0) && !buttonPressed(1)) {
  }
  while (machine::keyPressed()) machine::readKey();
  pointerHide();
  popPage();
  pointerShow();
}

}  // namespace Voxed
