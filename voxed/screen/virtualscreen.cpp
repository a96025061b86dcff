/*
 * Keeps a stack of screen pages in memory and mirrors the top one on the display. Drawing uses a
 * shared pen (position and colours) that putText reads but does not advance; it writes a cell to
 * the display and records it in the top page with that page's number as owner. Pushing copies the
 * top page; popping goes back to the one below and repaints. The owners let putTableText update
 * the table underneath open boxes. initPages comes first and changes memory alone, so a repaint
 * has to follow to show it.
 */
#include "voxed/screen/virtualscreen.h"

#include <vector>

#include "ui/fastvideo/fastvideo.h"
#include "voxed/pointer/pointer.h"

namespace Voxed {

std::array<ScreenPage, pageCount> pages;
int currentPage = 1;
int textCol = 1, textRow = 1, textFore = 15, textBack = 7;

namespace {

// Pushes beyond the fifth page draw on the fifth; they are counted so that the
// pops match them.
int pushesPastTop = 0;

const uint8_t shade = 0xB0;  // "░"

size_t cellIndex(int column, int row) { return size_t((row - 1) * pageCols + (column - 1)); }

bool onPage(int column, int row) {
  return column >= 1 && column <= pageCols && row >= 1 && row <= pageRows;
}

void storeCell(ScreenPage& page, size_t i, uint8_t ch, int owner) {
  page.ch[i] = ch;
  // The masks match penAttr, so a repaint from the page gives the same attribute as the direct
  // write.
  page.fore[i] = uint8_t(textFore & 15);
  page.back[i] = uint8_t(textBack & 7);
  page.owner[i] = uint8_t(owner);
}

uint16_t penAttr() { return uint16_t((textBack & 7) * 16 + (textFore & 15)); }

ScreenPage& topPage() { return pages[size_t(currentPage - 1)]; }

}  // namespace

void initPages() {
  currentPage = 1;
  pushesPastTop = 0;
  ScreenPage& base = pages[0];
  for (int row = 1; row <= pageRows; ++row)
    for (int column = 1; column <= pageCols; ++column) {
      size_t i = cellIndex(column, row);
      base.ch[i] = row == 1 ? ' ' : shade;
      base.fore[i] = row == 1 ? 7 : 8;
      base.back[i] = 7;
      // Owner 1 opens these cells to putTableText, which skips cells with another owner.
      base.owner[i] = 1;
    }
}

void putText(const std::string& text) {
  pointerHide();
  for (size_t k = 0; k < text.size(); ++k) {
    const int column = textCol + int(k);
    // Skipping cell by cell lets a text that starts left of column 1 still show its later
    // characters.
    if (!onPage(column, textRow)) continue;
    const uint8_t ch = static_cast<uint8_t>(text[k]);
    FastVideo::fastWrite(textRow, column, penAttr(), std::string(1, char(ch)));
    storeCell(topPage(), cellIndex(column, textRow), ch, currentPage);
  }
  pointerShow();
  setTextPointer();
}

void drawBox(int left, int top, int right, int bottom) {
  // putText works from the shared pen, so the caller's pen is kept here and put back at the end.
  const int col = textCol, row = textRow, fore = textFore, back = textBack;
  const int width = right - left + 1;
  for (int r = top; r <= bottom; ++r) {
    textCol = left - 1;
    textRow = r;
    putText(std::string(size_t(width + 2), ' '));
  }
  std::string rule;
  for (int i = 0; i < width - 2; ++i) rule += "\xC4";  // "─"
  textCol = left;
  textRow = top;
  putText("\xDA" + rule + "\xBF");  // "┌" "┐"
  textRow = bottom;
  putText("\xC0" + rule + "\xD9");  // "└" "┘"
  for (int r = top + 1; r < bottom; ++r) {
    textRow = r;
    textCol = left;
    putText("\xB3");  // "│"
    textCol = right;
    putText("\xB3");
  }
  // The shadow keeps the characters under it, in dark grey on black.
  textFore = 8;
  textBack = 0;
  auto shadow = [](int column, int r) {
    if (!onPage(column, r)) return;
    textCol = column;
    textRow = r;
    putText(std::string(1, char(pageChar(column, r))));
  };
  // The bottom run stops at right + 1 and the side run takes column right + 2 down to bottom + 1,
  // so the corner is drawn once.
  for (int c = left; c <= right + 1; ++c) shadow(c, bottom + 1);
  for (int r = top + 1; r <= bottom + 1; ++r) shadow(right + 2, r);
  textCol = col;
  textRow = row;
  textFore = fore;
  textBack = back;
}

void pushPage() {
  // At the top of the stack nothing is copied, so what is drawn after such a push is still there
  // when the matching pop repaints.
  if (currentPage >= pageCount) {
    ++pushesPastTop;
    return;
  }
  pages[size_t(currentPage)] = pages[size_t(currentPage - 1)];
  ++currentPage;
}

void popPage() {
  if (pushesPastTop > 0)
    --pushesPastTop;
  else if (currentPage > 1)
    --currentPage;
  repaintScreen();
}

void repaintScreen() {
  const ScreenPage& page = topPage();
  std::vector<uint8_t> image(size_t(pageRows * pageCols * 2));
  for (size_t i = 0; i < size_t(pageRows * pageCols); ++i) {
    image[2 * i] = page.ch[i];
    image[2 * i + 1] = uint8_t(page.back[i] * 16 + page.fore[i]);
  }
  pointerHide();
  FastVideo::restoreRect(1, 1, pageRows, pageCols, image);
  pointerShow();
  setTextPointer();
}

void putMenuLabel(int column, int row, int background, const std::string& text) {
  textCol = column;
  textRow = row;
  textBack = background;
  textFore = 4;
  putText(text.substr(0, 1));
  // The pen is left changed: textCol stays at column + 1, and the colours are those of the label.
  textCol = column + 1;
  textFore = 15;
  if (text.size() > 1) putText(text.substr(1));
}

void putTableText(const std::string& text) {
  // The text goes to the base page and its copies higher up, so a table changed while a box is
  // open appears up to date once the box is popped.
  for (int p = 1; p <= currentPage; ++p) {
    ScreenPage& page = pages[size_t(p - 1)];
    for (size_t k = 0; k < text.size(); ++k) {
      const int column = textCol + int(k);
      if (!onPage(column, textRow)) continue;
      const size_t i = cellIndex(column, textRow);
      // A cell that a box has drawn carries the box's page number and is left alone there and in
      // copies above, while the base page still gets the new character.
      if (page.owner[i] != 1) continue;
      const uint8_t ch = static_cast<uint8_t>(text[k]);
      storeCell(page, i, ch, 1);
      if (p == currentPage) {
        pointerHide();
        FastVideo::fastWrite(textRow, column, penAttr(), std::string(1, char(ch)));
        pointerShow();
      }
    }
  }
  setTextPointer();
}

uint8_t pageChar(int column, int row) {
  return onPage(column, row) ? topPage().ch[cellIndex(column, row)] : 0;
}

uint8_t pageAttr(int column, int row) {
  if (!onPage(column, row)) return 0;
  size_t i = cellIndex(column, row);
  return uint8_t(topPage().back[i] * 16 + topPage().fore[i]);
}

}  // namespace Voxed
