/*
 * Parses the window spec and draws a text stream into the cells it describes. write() feeds put()
 * byte by byte; put() moves the position, calls newRow() to step down or scroll, and draws through
 * the TextScreen. Line feeds and wraps at the right edge are both held back until a character
 * needs the new row, and this state lasts from one write() to the next.
 */
#include "standins/pipewin/pipewindow.h"

#include <algorithm>

namespace Pipewin {

namespace {

bool hexDigit(char c, int& v) {
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else return false;
  return true;
}

bool twoDecimals(const std::string& s, size_t at, int& v) {
  // Reads two characters unchecked, so `at` + 1 must lie inside the string; the length test in
  // parseWindowSpec ensures it.
  if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
  v = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return true;
}

const int tabWidth = 8;

}  // namespace

bool parseWindowSpec(const std::string& text, WindowSpec& spec) {
  if (text.size() != 15) return false;
  WindowSpec s;
  s.letter = text[0];
  if (s.letter != 'N' && s.letter != 'S') return false;
  for (int i = 0; i < 3; ++i) {
    int hi, lo;
    if (!hexDigit(text[size_t(1 + 2 * i)], hi) || !hexDigit(text[size_t(2 + 2 * i)], lo)) return false;
    s.attrs[i] = uint8_t(hi * 16 + lo);
  }
  // "N70707013066719" gives letter N, three attributes of 70h, left 13, top 6, right 67 and bottom
  // 19.
  if (!twoDecimals(text, 7, s.left) || !twoDecimals(text, 9, s.top) ||
      !twoDecimals(text, 11, s.right) || !twoDecimals(text, 13, s.bottom))
    return false;
  if (s.left < 1 || s.top < 1 || s.right > screenCols || s.bottom > screenRows ||
      s.left > s.right || s.top > s.bottom)
    return false;
  spec = s;
  return true;
}

PipeWindow::PipeWindow(const WindowSpec& spec, TextScreen& screen)
    : spec_(spec), screen_(screen), row_(spec.top), col_(spec.left) {}

void PipeWindow::blankRow(int row) {
  // The attribute goes in the high byte: 70h with a blank makes the cell 7020h.
  for (int col = spec_.left; col <= spec_.right; ++col)
    screen_.setCell(row, col, uint16_t(spec_.attrs[0] << 8 | ' '));
}

void PipeWindow::clear() {
  for (int row = spec_.top; row <= spec_.bottom; ++row) blankRow(row);
  row_ = spec_.top;
  col_ = spec_.left;
  lineFeedPending_ = false;
  showCursor();
}

void PipeWindow::newRow() {
  col_ = spec_.left;
  if (row_ < spec_.bottom) {
    ++row_;
    return;
  }
  // Going from the top down, each row is read from the one below before that one is overwritten.
  for (int row = spec_.top; row < spec_.bottom; ++row)
    for (int col = spec_.left; col <= spec_.right; ++col)
      screen_.setCell(row, col, screen_.cell(row + 1, col));
  blankRow(spec_.bottom);
}

// A line feed takes effect with the next character, so the last line of the
// output stays on the bottom row instead of leaving an empty one below it.
void PipeWindow::put(uint8_t c) {
  switch (c) {
    case '\n':
      // A second line feed in a row carries out the first, which leaves the empty row between
      // them.
      if (lineFeedPending_) newRow();
      lineFeedPending_ = true;
      return;
    case '\r':
      col_ = spec_.left;
      return;
    case '\b':
      if (col_ > spec_.left) --col_;
      return;
    case '\t':
      // Stops count from the left edge: with left 13, column 15 goes to 21. The cap at right + 1
      // makes the next character wrap.
      col_ = std::min(spec_.right + 1, spec_.left + ((col_ - spec_.left) / tabWidth + 1) * tabWidth);
      return;
    case 0x07:  // bell
    case 0x1A:  // end of text
      return;
    default:
      break;
  }
  if (lineFeedPending_) {
    newRow();
    lineFeedPending_ = false;
  }
  // Wrapping waits for a further character, so a line that exactly fills the width and ends in a
  // line feed moves down one row, not two.
  if (col_ > spec_.right) newRow();
  screen_.setCell(row_, col_, uint16_t(spec_.attrs[0] << 8 | c));
  ++col_;
}

// After a full row `col_` is right + 1, outside the window, so the cursor is held at the edge.
void PipeWindow::showCursor() { screen_.setCursor(row_, std::min(col_, spec_.right)); }

void PipeWindow::write(const std::string& pcText) {
  for (char c : pcText) put(static_cast<uint8_t>(c));
  showCursor();
}

}  // namespace Pipewin
