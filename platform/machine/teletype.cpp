/*
 * Writes characters straight into text video memory, two bytes a cell: character, then attribute.
 * teletype loads the BIOS cursor into a local Cursor, moves that through the whole text and stores
 * it back once at the end.
 */
#include "platform/machine/teletype.h"

#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace machine {

namespace {

const uint8_t newRowAttr = 0x07;
const int tabWidth = 8;
const int bellHz = 800;

uint8_t* cell(int row, int col) { return videoMemory() + 2 * (row * textCols + col); }

struct Cursor {
  int row, col;

  void lineFeed() {
    if (++row < textRows) return;
    row = textRows - 1;
    scrollTextUp(newRowAttr);
  }

  void put(uint8_t ch) {
    cell(row, col)[0] = ch;
    if (++col >= textCols) {
      col = 0;
      lineFeed();
    }
  }
};

}  // namespace

void scrollTextUp(uint8_t attr) {
  uint8_t* video = videoMemory();
  const int rowBytes = 2 * textCols;
  // Ascending order matters: each byte is read from the row below before that row is overwritten.
  for (int b = 0; b < (textRows - 1) * rowBytes; ++b) video[b] = video[b + rowBytes];
  for (int c = 0; c < textCols; ++c) {
    cell(textRows - 1, c)[0] = ' ';
    cell(textRows - 1, c)[1] = attr;
  }
  noteVideoWrite();
}

void teletype(std::string_view pcText) {
  if (pcText.empty()) return;
  Cursor at;
  getCursorPos(0, at.row, at.col);
  // A cursor outside the 80 x 25 cells would make put write outside them.
  if (at.row >= textRows) at.row = textRows - 1;
  if (at.col >= textCols) at.col = textCols - 1;
  for (char c : pcText) {
    uint8_t ch = uint8_t(c);
    switch (ch) {
      case '\r': at.col = 0; break;
      case '\n': at.lineFeed(); break;
      case '\b':
        if (at.col > 0) --at.col;
        break;
      case 7:
        sound(bellHz);
        noSound();
        break;
      case '\t':
        // From column 8 this writes eight blanks; from column 79 one, as the wrap to column 0 ends
        // it.
        do at.put(' ');
        while (at.col % tabWidth != 0);
        break;
      default: at.put(ch); break;
    }
  }
  setCursorPos(0, at.row, at.col);
}

}  // namespace machine
