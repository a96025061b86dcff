/*
 * Shapes the text cursor by packing start and end scan lines into one BIOS shape word. The normal
 * lines are kept in two globals that stay 0 until initialisation, which therefore has to come
 * before normalCursor() or blockCursor().
 */
#include "ui/cursor/cursorshape.h"

#include "platform/machine/bios.h"

namespace CursorShape {

uint8_t cursorStartLine = 0;
uint8_t cursorEndLine = 0;

namespace {

void setLines(int start, int end) {
  // The start line goes into the high byte: 6 and 7 give 0x0607.
  machine::setCursorShape(uint16_t((start & 0xFF) << 8 | (end & 0xFF)));
}

}  // namespace

void hideCursor() {
  uint16_t shape = machine::cursorShape();
  setLines((shape >> 8) | 0x20, shape & 0xFF);
}

void showCursor() {
  uint16_t shape = machine::cursorShape();
  setLines((shape >> 8) & 0x1F, shape & 0xFF);
}

void blockCursor() { setLines(0, cursorEndLine); }

void normalCursor() { setLines(cursorStartLine, cursorEndLine); }

void initCursorShapeFor(int driverNumber) {
  if (driverNumber >= 1 && driverNumber <= 5) {
    cursorStartLine = 6;
    cursorEndLine = 7;
  } else if (driverNumber == 9) {
    cursorStartLine = 8;
    cursorEndLine = 9;
  } else {
    cursorStartLine = 11;
    cursorEndLine = 12;
  }
}

void initCursorShape() { initCursorShapeFor(machine::graphicsDriverNumber()); }

}  // namespace CursorShape
