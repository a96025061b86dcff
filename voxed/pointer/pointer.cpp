/*
 * Wraps the mouse driver so that the rest of the editor deals in text cells counted from 1 instead
 * of pixels counted from 0.
 */
#include "voxed/pointer/pointer.h"

#include <cstdint>

#include "ui/mouse/mouse.h"

namespace Voxed {

bool mouseDriverPresent() { return Mouse::mousePresent(); }

bool mouseDriverResets() {
  uint16_t status = 0, buttons = 0;
  Mouse::mouseReset(status, buttons);
  return status != 0;
}

void pointerHide() { Mouse::mouseHide(); }
void pointerShow() { Mouse::mouseShow(); }
void setTextPointer() { Mouse::mouseTextCursor(0, 0x00FF, 0x0C00); }

void setPointerRanges() {
  Mouse::mouseSetXRange(1, 632);
  Mouse::mouseSetYRange(1, 192);
}

void pointerCell(int& column, int& row) {
  uint16_t buttons = 0, x = 0, y = 0;
  Mouse::mouseGetPos(buttons, x, y);
  // Eight pixels make a cell and the division drops the rest: x 16 to 23 all give column 3.
  column = x / 8 + 1;
  row = y / 8 + 1;
}

void setPointerCell(int column, int row) {
  Mouse::mouseSetPos(uint16_t((column - 1) * 8), uint16_t((row - 1) * 8));
}

bool buttonPressed(int button, int& column, int& row) {
  uint16_t status = 0, count = 0, x = 0, y = 0;
  Mouse::mouseButtonPress(uint16_t(button), status, count, x, y);
  // Without a press, column and row keep the values the caller gave them.
  if (count == 0) return false;
  column = x / 8 + 1;
  row = y / 8 + 1;
  return true;
}

bool buttonPressed(int button) {
  int column = 0, row = 0;
  return buttonPressed(button, column, row);
}

void drainButtonPresses() {
  // Reading the count resets it in the driver, so the loop ends once no new press has come in.
  while (buttonPressed(0)) {
  }
  while (buttonPressed(1)) {
  }
}

}  // namespace Voxed
