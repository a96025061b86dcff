#include "voxed/pointer/pointer.h"

#include <cstdint>

#include "platform/machine/mousedriver.h"

namespace Voxed {

bool mouseDriverPresent() {
  machine::InterruptVector v = machine::mouseVector();
  return v.offset != 0 && v.segment != 0 && v.firstByte != 0xCF;
}

bool mouseDriverResets() {
  uint16_t buttons = 0;
  return machine::mouseDriverReset(buttons) != 0;
}

void pointerHide() { machine::mouseDriverHide(); }
void pointerShow() { machine::mouseDriverShow(); }
void setTextPointer() { machine::mouseDriverTextCursor(0, 0x00FF, 0x0C00); }

void setPointerRanges() {
  machine::mouseDriverXRange(1, 632);
  machine::mouseDriverYRange(1, 192);
}

void pointerCell(int& column, int& row) {
  uint16_t buttons = 0, x = 0, y = 0;
  machine::mouseDriverStatus(buttons, x, y);
  column = x / 8 + 1;
  row = y / 8 + 1;
}

void setPointerCell(int column, int row) { machine::mouseDriverSetPos((column - 1) * 8, (row - 1) * 8); }

bool buttonPressed(int button, int& column, int& row) {
  uint16_t buttons = 0, count = 0, x = 0, y = 0;
  machine::mouseDriverPressInfo(button, buttons, count, x, y);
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
  while (buttonPressed(0)) {
  }
  while (buttonPressed(1)) {
  }
}

}  // namespace Voxed
