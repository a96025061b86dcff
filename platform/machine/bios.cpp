/*
 * Keeps the BIOS variables as raw bytes in the machine state, at the offsets a real data area
 * uses, so that the services and direct peeks and pokes see the same values. Words are stored low
 * byte first whatever the host's byte order. The mode and cursor setters end with noteVideoWrite,
 * which the plain pokes do not call.
 */
#include "platform/machine/bios.h"

#include <cstring>

#include "platform/machine/machine.h"

namespace machine {

namespace {

const uint16_t textAttributeBlank = 0x0720;  // blank, light grey on black
const uint16_t defaultCursorShape = 0x0607;

void clearText(MachineState& s) {
  for (size_t i = 0; i + 1 < videoBytes; i += 2) {
    s.video[i] = uint8_t(textAttributeBlank & 0xFF);
    s.video[i + 1] = uint8_t(textAttributeBlank >> 8);
  }
}

void putWord(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

uint16_t getWord(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Text mode 3 (or 2, 7) as the BIOS sets it: 80 columns, 25 rows, page 0, the
// cursor at the top left with the standard shape, the screen blank.
void textModeState(MachineState& s, int mode) {
  uint8_t* b = s.bios;
  b[biosVideoMode] = uint8_t(mode);
  putWord(b + biosColumns, textCols);
  putWord(b + biosPageBytes, 0x1000);
  putWord(b + biosPageStart, 0);
  // Puts the cursors of all 8 pages, 2 bytes each, at row 0, column 0.
  std::memset(b + biosCursorPos, 0, 16);
  putWord(b + biosCursorShape, defaultCursorShape);
  b[biosActivePage] = 0;
  b[biosRowsMinusOne] = textRows - 1;
  putWord(b + biosCharHeight, 16);
  clearText(s);
}

}  // namespace

void powerOnBios(MachineState& s) {
  std::memset(s.bios, 0, biosBytes);
  uint8_t* b = s.bios;
  // Head and tail on the same slot mean an empty key ring.
  putWord(b + biosKeyHead, biosKeyRing);
  putWord(b + biosKeyTail, biosKeyRing);
  putWord(b + biosKeyRingStart, biosKeyRing);
  putWord(b + biosKeyRingLimit, biosKeyRingEnd);
  b[biosEgaInfo] = 0x60;
  b[biosEgaSwitches] = 0x09;
  // Must come after the memset, which would wipe the mode, size and cursor fields set here.
  textModeState(s, 3);
}

uint8_t* biosData() { return state().bios; }
uint8_t* videoMemory() { return state().video; }

uint8_t peekBios(uint16_t offset) { return offset < biosBytes ? state().bios[offset] : 0; }

uint16_t peekBiosWord(uint16_t offset) {
  // Both bytes must lie inside the area; a word that starts on the last byte reads as 0, and
  // pokeBiosWord ignores a write there.
  return offset + 1u < biosBytes ? getWord(state().bios + offset) : 0;
}

void pokeBios(uint16_t offset, uint8_t value) {
  if (offset < biosBytes) state().bios[offset] = value;
}

void pokeBiosWord(uint16_t offset, uint16_t value) {
  if (offset + 1u < biosBytes) putWord(state().bios + offset, value);
}

int videoMode() { return peekBios(biosVideoMode) & 0x7F; }
int videoColumns() { return peekBiosWord(biosColumns); }
int activePage() { return peekBios(biosActivePage); }

bool isTextMode(int mode) { return mode <= 3 || mode == 7; }

void setVideoMode(int mode) {
  MachineState& s = state();
  if (isTextMode(mode & 0x7F)) {
    textModeState(s, mode & 0x7F);
  } else {
    // Other modes change the mode byte alone: the columns, cursor positions and text memory keep
    // their values.
    s.bios[biosVideoMode] = uint8_t(mode & 0x7F);
  }
  noteVideoWrite();
}

void setCursorShape(uint16_t shape) {
  pokeBiosWord(biosCursorShape, shape);
  noteVideoWrite();
}

uint16_t cursorShape() { return peekBiosWord(biosCursorShape); }

void setCursorPos(int page, int row, int col) {
  if (page < 0 || page > 7) return;
  // Row 24, column 79 is stored as 184Fh. Values above 255 lose their high bits.
  pokeBiosWord(uint16_t(biosCursorPos + 2 * page), uint16_t((row & 0xFF) << 8 | (col & 0xFF)));
  noteVideoWrite();
}

void getCursorPos(int page, int& row, int& col) {
  uint16_t w = (page >= 0 && page <= 7) ? peekBiosWord(uint16_t(biosCursorPos + 2 * page)) : 0;
  row = w >> 8;
  col = w & 0xFF;
}

bool cursorShapeVisible(uint16_t shape) {
  int start = shape >> 8;
  int end = shape & 0xFF;
  return !(start & 0x20) && (start & 0x1F) <= (end & 0x1F);
}

uint8_t machineIdByte() { return 0xFC; }
int displayCombinationCode() { return 8; }
int graphicsDriverNumber() { return 9; }

}  // namespace machine
