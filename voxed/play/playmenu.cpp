/*
 * Shows the Play menu for the sample on the current line and carries out its items. The value
 * items change the global test note settings and the column of values is redrawn after each one;
 * the two last items run other programs through SwapExec. playMenu must set menuSample first,
 * since the drawing, the modulation item and renderTestNote all read it. Both launches change the
 * current directory for the child program and change it back afterwards.
 */
#include "voxed/play/playmenu.h"

#include <cstdint>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "platform/machine/keyboard.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/swapexec/swapexec.h"
#include "voxed/cellrules/cellrules.h"
#include "voxed/console/console.h"
#include "voxed/menu/menuloop.h"
#include "voxed/pointer/pointer.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/settings/settings.h"
#include "voxed/startup/startup.h"
#include "voxed/table/table.h"
#include "voxed/table/tableview.h"
#include "voxed/testnote/testnote.h"

namespace Voxed {

namespace {

// Points at the sample found by playMenu and is not owned here. It is null until the menu is first
// opened, so renderTestNote must not be called before that.
const SampleNode* menuSample = nullptr;  // the sample of the open menu

std::string rightAligned(long value, size_t width) {
  std::string t = std::to_string(value);
  // Pads on the left and does not cut: 64 in width 4 gives two blanks and "64", and a longer
  // number keeps all its digits.
  return t.size() < width ? std::string(width - t.size(), ' ') + t : t;
}

void putValue(int column, int row, int fore, const std::string& text) {
  textCol = column;
  textRow = row;
  textFore = fore;
  textBack = lightGrey;
  putText(text);
}

// Redraws all eight values, because an edit or a switch may have changed one. Fixed widths make a
// shorter value cover a longer one: "22k" and "44k" are equally long, and " 8" has a blank to
// overwrite the 1 of "16".
void showValues() {
  putValue(19, 3, white, rightAligned(testDuration, 10));
  putValue(25, 4, white, rightAligned(testVelocity, 4));
  putValue(25, 5, white, rightAligned(testPressure, 4));
  putValue(25, 6, white, rightAligned(testReleaseVelocity, 4));
  // Black in place of white marks a modulation value that cannot be edited for this sample.
  putValue(25, 7, sampleCanModulate(*menuSample) ? white : black, rightAligned(testModulation, 4));
  putValue(27, 8, white, test8Bit ? " 8" : "16");
  putValue(28, 9, white, testMono ? "1" : "2");
  putValue(26, 10, white, test22k ? "22k" : test11k ? "11k" : "44k");
}

// A value item's dialog: a number within 0..high is stored truncated; anything
// else, and Esc, leaves the value without a message.
template <typename T>
void editValue(int left, int top, int right, const char* title, T& value, long high) {
  std::string typed;
  bool escaped = false;
  inputDialog(left, top, right, top + 2, title, std::to_string(value), typed, escaped);
  int32_t v = 0;
  // The value changes only if the dialog was not escaped and the number parsed within its bounds;
  // the old value is then simply drawn again.
  if (!escaped && parseBoundedNumber(typed, 0, high, v)) value = T(v);
  showValues();
}

// Steps through the rates 44k, 11k, 22k and back to 44k. Both flags false means 44k, and the steps
// keep them from being true together.
void cycleTestRate() {
  if (test22k) {
    test22k = test11k = false;
  } else if (test11k) {
    test11k = false;
    test22k = true;
  } else {
    test11k = true;
  }
}

void drainKeysAndPresses() {
  while (machine::keyPressed()) machine::readKey();
  drainButtonPresses();
}

// Runs the item of a menu row; the menu stays open.
bool runItem(int item) {
  // The numbers are positions in the labels of playMenu, so the two must keep the same order. The
  // default case is the tenth item, "Launch player".
  switch (item) {
    case 0: editValue(17, 2, 38, "Note duration (ms)", testDuration, 300000); break;
    case 1: editValue(17, 3, 36, "Velocity [0-127]", testVelocity, 127); break;
    case 2: editValue(17, 4, 36, "Pressure [0-127]", testPressure, 127); break;
    case 3: editValue(17, 5, 37, "Rel. vel. [0-127]", testReleaseVelocity, 127); break;
    case 4:
      if (sampleCanModulate(*menuSample)) editValue(17, 6, 38, "Modulation [0-127]", testModulation, 127);
      break;
    case 5: test8Bit = !test8Bit; break;
    case 6: testMono = !testMono; break;
    case 7: cycleTestRate(); break;
    case 8: renderTestNote(); break;
    default: launchPlayer(); break;
  }
  showValues();
  return false;
}

}  // namespace

void playMenu() {
  RowRecord row = findRow(currentLine);
  // The current line may hold no sample, for example a comment, and then no menu opens.
  if (!row.sample) {
    showError("No sample selected!");
    return;
  }
  menuSample = row.sample;
  // A modulation set for another sample must not carry over to one that cannot use it.
  if (!sampleCanModulate(*menuSample)) testModulation = 0;
  pushPage();
  textFore = black;
  textBack = lightGrey;
  drawBox(9, 2, 30, 13);
  static const char* const labels[] = {"Duration",  "Velocity", "Pressure",      "Release vel.",
                                       "Modulation", "Bits",     "Channels",      "Sampling rate",
                                       "Write to disk", "Launch player"};
  std::vector<MenuChoice> choices;
  for (int i = 0; i < 10; ++i) {
    putMenuLabel(11, 3 + i, lightGrey, labels[i]);
    // Rows with a value can be pressed as far as column 28, where the values end. The last two
    // have none and stop at column 23, the end of their 13-letter labels that start at column 11.
    choices.push_back({3 + i, 11, i < 8 ? 28 : 23, altScan(labels[i][0])});
  }
  showValues();
  runMenu(choices, {8, 1, 31, 13}, runItem, true);
  popPage();
}

void renderTestNote() {
  // A duration of 0, the value after a reset, leaves no note to render.
  if (testDuration <= 0) {
    showError("Nothing to write!");
    return;
  }
  const TestNoteFiles files = testNoteFiles(temporaryFile);
  // The list file has to be complete before Pipewin starts, so each kind of write failure ends the
  // work here, before the screen or the directory is changed.
  switch (writeTestNote(files.lstPath, *menuSample)) {
    case dos::ResultWrite::written: break;
    case dos::ResultWrite::notCreated: showError("Can not open " + files.lstPath + "."); return;
    case dos::ResultWrite::notWritten: showError("Can not write to " + files.lstPath + "!"); return;
  }
  const uint8_t attr = textAttr;
  pointerHide();
  pushPage();
  textFore = black;
  textBack = lightGrey;
  drawBox(10, 5, 70, 20);
  textCol = 13;
  textRow = 5;
  textFore = red;
  putText(" Pipewin ");
  // Every path Songbake is given is absolute: the suite root is not where the
  // temporary file or a WAV directory typed in a dialog is reckoned from.
  const std::string commandLine =
      pipewinCommandLine(programDir + "Songbake", files, absoluteDirectory(wavDirectory));
  const std::string here = dos::currentDir();
  // The child programs start in the parent of programDir. The directory in use before is kept in
  // "here" and restored afterwards, because relative paths in the editor depend on it.
  dos::changeDir(programDir + "..");
  SwapExec::execSwapped(programDir + "Pipewin", commandLine, SwapExec::swapAnyMedium, 0xFFFF,
                        false);
  dos::changeDir(here);
  // Keys and clicks made while the child ran would otherwise be taken as menu input.
  drainKeysAndPresses();
  popPage();
  pointerShow();
  textAttr = attr;
}

void launchPlayer() {
  // The settings are tested for being empty before the files are tried, so each problem gets its
  // own message and nothing on the screen changes until all four tests pass.
  if (externalPlayer.empty()) {
    showError("No external player specified!");
    return;
  }
  if (temporaryFile.empty()) {
    showError("No temporary file specified!");
    return;
  }
  if (!canOpenForReading(externalPlayer)) {
    showError("Can not find external player " + externalPlayer + "!");
    return;
  }
  if (!canOpenForReading(temporaryFile)) {
    showError("Can not find temporary file " + temporaryFile + "!");
    return;
  }
  // The player runs in TEMP: it gets the full paths, the file as one parameter.
  const std::string player = dos::expandPath(externalPlayer);
  // Quoting keeps a path that contains blanks together as a single parameter.
  const std::string playedFile = dos::quotedWord(dos::expandPath(temporaryFile));
  // After a mouse press these hold the pressed cell, set by the menu loop. They are read before
  // the busy box is drawn, and the pointer is put back there at the end.
  const int column = textCol, row = textRow;
  pointerHide();
  showBusyBox(12, "PLAYING");
  setTextColours(lightGrey, black);
  const std::string here = dos::currentDir();
  dos::changeDir(programDir + "..\\TEMP");
  SwapExec::execSwapped(player, playedFile, SwapExec::swapFileOnly, 0xFFFF, false);
  dos::changeDir(here);
  FastVideo::setCursorVisibility(0x2000);
  showStatusLine();
  popPage();
  setPointerCell(column, row);
  pointerShow();
}

}  // namespace Voxed
