/*
 * Hands each mouse call on to the machine's driver functions, recasting the unsigned coordinates
 * as signed 16-bit values where those take them. The module's own state is the cell pair mouseCol
 * and mouseRow, written by mouseSetPos alone. mousePresent fetches the interrupt vector and leaves
 * the verdict to vectorHasDriver, which needs no machine.
 */
#include "ui/mouse/mouse.h"

#include "platform/machine/mousedriver.h"

namespace Mouse {

uint8_t mouseCol = 0;
uint8_t mouseRow = 0;

void mouseInit() {}

bool vectorHasDriver(uint16_t segment, uint16_t offset, uint8_t firstByte) {
  // A handler that starts with IRET returns at once, so such a vector counts as no driver.
  const uint8_t iret = 0xCF;
  return offset != 0 && segment != 0 && firstByte != iret;
}

bool mousePresent() {
  machine::InterruptVector v = machine::mouseVector();
  return vectorHasDriver(v.segment, v.offset, v.firstByte);
}

void mouseReset(uint16_t& status, uint16_t& buttons) {
  status = machine::mouseDriverReset(buttons);
}

void mouseSetXRange(uint16_t min, uint16_t max) {
  machine::mouseDriverXRange(int16_t(min), int16_t(max));
}

void mouseSetYRange(uint16_t min, uint16_t max) {
  machine::mouseDriverYRange(int16_t(min), int16_t(max));
}

void mouseSetPos(uint16_t x, uint16_t y) {
  // Cells count from 1: x = 639 gives 639 / 8 + 1 = 80. The result is cut to a byte, so x = 2040
  // would give 256 and be stored as 0.
  mouseCol = uint8_t(x / 8 + 1);
  mouseRow = uint8_t(y / 8 + 1);
  machine::mouseDriverSetPos(int16_t(x), int16_t(y));
}

void mouseHide() { machine::mouseDriverHide(); }

void mouseShow() { machine::mouseDriverShow(); }

void mouseGetPos(uint16_t& buttons, uint16_t& x, uint16_t& y) {
  machine::mouseDriverStatus(buttons, x, y);
}

void mouseButtonPress(uint16_t button, uint16_t& status, uint16_t& count, uint16_t& x,
                      uint16_t& y) {
  machine::mouseDriverPressInfo(button, status, count, x, y);
}

void mouseGraphicsCursor(int16_t hotX, int16_t hotY, const uint16_t masks[32]) {
  machine::mouseDriverGraphicsCursor(hotX, hotY, masks);
}

void mouseTextCursor(uint16_t type, uint16_t screenMask, uint16_t cursorMask) {
  machine::mouseDriverTextCursor(type, screenMask, cursorMask);
}

}  // namespace Mouse
