/*
 * Turns strings into coloured character cells inside a text window, with the window edges and
 * textAttr as shared state. The cursor itself lives in FastVideo: writeText picks it up, follows
 * it in local variables and puts it back at the end, so each call goes on where the last one
 * stopped.
 */
#include "voxed/console/console.h"

#include <vector>

#include "ui/fastvideo/fastvideo.h"

namespace Voxed {

uint8_t textAttr = 0x07;

namespace {

int windowLeft = 1, windowTop = 1, windowRight = 80, windowBottom = 25;

// Scrolls the window up one line and blanks its bottom line.
void scrollWindow() {
  // rows is one less than the window's height, as the top line is lost: 80 by 25 moves 24 rows,
  // 3840 bytes at two per cell.
  const int cols = windowRight - windowLeft + 1, rows = windowBottom - windowTop;
  if (rows > 0) {
    std::vector<uint8_t> cells(size_t(rows * cols * 2));
    FastVideo::saveRect(windowTop + 1, windowLeft, rows, cols, cells);
    FastVideo::restoreRect(windowTop, windowLeft, rows, cols, cells);
  }
  FastVideo::fillRect(windowBottom, windowLeft, 1, cols, textAttr, ' ');
}

void newLine(int& row) {
  if (row < windowBottom)
    ++row;
  else
    scrollWindow();
}

}  // namespace

// The masks leave the background 3 bits, so bit 7 stays clear: fore 14 on back 1 gives 0x1E.
void setTextColours(int fore, int back) { textAttr = uint8_t((back & 7) * 16 + (fore & 15)); }

void textWindow(int left, int top, int right, int bottom) {
  windowLeft = left;
  windowTop = top;
  windowRight = right;
  windowBottom = bottom;
  FastVideo::gotoRowCol(windowTop, windowLeft);
}

void clearWindow() {
  FastVideo::fillRect(windowTop, windowLeft, windowBottom - windowTop + 1,
                      windowRight - windowLeft + 1, textAttr, ' ');
  FastVideo::gotoRowCol(windowTop, windowLeft);
}

void gotoCell(int column, int row) { FastVideo::gotoRowCol(row, column); }

void writeText(const std::string& text) {
  int row = FastVideo::cursorRow(), col = FastVideo::cursorCol();
  for (char c : text) {
    if (c == '\n') {
      newLine(row);
    } else if (c == '\r') {
      col = windowLeft;
    } else {
      FastVideo::fastWrite(row, col, textAttr, std::string(1, c));
      // The wrap comes as soon as the right column is filled, so a character in the bottom right
      // cell already scrolls the window.
      if (++col > windowRight) {
        col = windowLeft;
        newLine(row);
      }
    }
  }
  FastVideo::gotoRowCol(row, col);
}

void writeLine(const std::string& text) { writeText(text + "\r\n"); }

}  // namespace Voxed
