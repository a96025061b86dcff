// The window that Pipewin shows a command's output in: the window spec of its
// command line, and the text cells of that window with wrapping and scrolling.
#pragma once

#include <cstdint>
#include <string>

namespace Pipewin {

// "N" or "S", three attributes as two hexadecimal digits each, then the left
// column, top row, right column and bottom row as two decimal digits each.
struct WindowSpec {
  char letter = 'N';
  uint8_t attrs[3] = {0x70, 0x70, 0x70};
  int left = 13;
  int top = 6;
  int right = 67;
  int bottom = 19;
};

const int screenRows = 25;
const int screenCols = 80;

// Reads a 15-character window prefix; false (and `spec` untouched) when it does not
// describe a window on the 80 by 25 screen.
bool parseWindowSpec(const std::string& text, WindowSpec& spec);

// What the window draws on: the cells of the text screen (1-based).
class TextScreen {
 public:
  virtual ~TextScreen() = default;
  virtual uint16_t cell(int row, int col) const = 0;  // character in the low byte
  virtual void setCell(int row, int col, uint16_t cell) = 0;
  virtual void setCursor(int row, int col) = 0;
};

// Shows PC characters in the window: text runs on at the right edge into the next
// row; a line feed starts a new row, a carriage return goes back to the left edge;
// a new row below the bottom scrolls the window up. Cells outside the window are
// never touched.
class PipeWindow {
 public:
  PipeWindow(const WindowSpec& spec, TextScreen& screen);
  void clear();
  void write(const std::string& pcText);

 private:
  void put(uint8_t c);
  void newRow();
  void blankRow(int row);
  void showCursor();

  WindowSpec spec_;
  TextScreen& screen_;
  int row_;
  int col_;
  bool lineFeedPending_ = false;
};

}  // namespace Pipewin
