/*
 * Shows message boxes and edit fields over the current screen. A box pushes a page, draws with the
 * shared pen variables and pops the page when it is done, which brings back what lay beneath.
 * showBusyBox leaves the pop to its caller, and editInPlace works on the current screen without a
 * page. The message boxes read keys through readWholeKey, so that extended keys are taken whole.
 */
#include "voxed/screen/dialogs.h"

#include <algorithm>

#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "ui/fastvideo/fastvideo.h"
#include "voxed/console/console.h"
#include "voxed/lineedit/lineedit.h"
#include "voxed/pointer/pointer.h"
#include "voxed/screen/virtualscreen.h"

namespace Voxed {

namespace {

void beep() {
  machine::sound(100);
  machine::delay(100);
  machine::noSound();
}

// The centred box of the message boxes, with its title and text.
void messageBox(const std::string& title, const std::string& text) {
  pushPage();
  const int length = int(text.size());
  // A text of 20 characters gives left 29 and a box from 29 to 52, with the text in columns 31 to
  // 50.
  const int left = (80 - length) / 2 - 1;
  textFore = 15;
  textBack = 7;
  drawBox(left, 12, left + length + 3, 14);
  textCol = left + 1;
  textRow = 12;
  textFore = 4;
  putText(title);
  textCol = left + 2;
  textRow = 13;
  textFore = 15;
  putText(text);
  beep();
}

void messageAndWait(const std::string& title, const std::string& text) {
  messageBox(title, text);
  while (true) {
    if (machine::keyPressed()) {
      unsigned char ch = 0;
      bool extended = false;
      // The key is thrown away, but both its bytes must be taken, or the second would pass for a
      // new key later.
      readWholeKey(ch, extended);
      break;
    }
    if (buttonPressed(0) || buttonPressed(1)) break;
  }
  popPage();
}

}  // namespace

void showBusyBox(int top, const std::string& word) {
  pushPage();
  textFore = 0;
  textBack = 7;
  drawBox(35, top, 45, top + 2);
  textCol = 37;
  textRow = top + 1;
  textFore = 4;
  putText(word);
}

void readWholeKey(unsigned char& ch, bool& extended) {
  ch = static_cast<unsigned char>(machine::readKey());
  extended = false;
  // An extended key arrives as 0 followed by its scan code; a lone 0 counts as an ordinary
  // character.
  if (ch == 0 && machine::keyPressed()) {
    extended = true;
    ch = static_cast<unsigned char>(machine::readKey());
  }
}

void showWarning(const std::string& text) { messageAndWait(" WARNING ", text); }

void showError(const std::string& text) { messageAndWait(" ERROR ", text); }

bool askVerify(const std::string& text) {
  messageBox(" Verify ", text + "? (Y/N)");
  unsigned char ch = 0;
  bool extended = false;
  // Extended keys are refused because a scan code can equal the code of a letter: 89 is also 'Y'.
  do {
    readWholeKey(ch, extended);
  } while (extended || (ch != 'Y' && ch != 'y' && ch != 'N' && ch != 'n'));
  drainButtonPresses();
  popPage();
  return ch == 'Y' || ch == 'y';
}

void inputDialog(int left, int top, int right, int bottom, const std::string& title,
                 const std::string& startValue, std::string& result, bool& escaped,
                 int maxLength) {
  pushPage();
  pointerHide();
  textFore = 15;
  textBack = 7;
  drawBox(left, top, right, bottom);
  textCol = left + 1;
  textRow = top;
  textFore = 4;
  putText(" " + title + " ");
  setTextColours(0, 7);
  result = startValue;
  const int width = right - left - 3;
  // The default maxLength of 0 is raised to the field width, so the text can then just fill the
  // field.
  editLine(result, escaped, width, std::max(width, maxLength), left + 2, top + 1, ' ');
  popPage();
  FastVideo::setCursorVisibility(0x2000);
  pointerShow();
}

void nameDialog(const std::string& title, const std::string& startValue, std::string& result,
                bool& escaped) {
  inputDialog(18, 11, 60, 13, title, startValue, result, escaped, 255);
}

void editInPlace(int row, const std::string& startValue, std::string& result, bool& escaped) {
  pointerHide();
  setTextColours(15, 7);
  // No page is pushed first, so what stood in the row is not brought back afterwards.
  FastVideo::fillRect(row, 2, 1, 79, textAttr, ' ');
  result = startValue;
  editLine(result, escaped, 78, 254, 2, row, ' ');
  FastVideo::setCursorVisibility(0x2000);
  pointerShow();
}

}  // namespace Voxed
