/*
 * Sends text to standard output or into a screen window, as the constructor used decides. In a
 * window, row_ and col_ hold the place of the next character between calls, and the cursor follows
 * once at the end of each write.
 */
#include "runpick/app/textout.h"

#include <algorithm>
#include <cstdio>

#include "platform/machine/cp437.h"
#include "ui/fastvideo/fastvideo.h"

using namespace FastVideo;

namespace Runpick {

TextOut::TextOut(int left, int top, int right, int bottom, uint16_t attr)
    : window_(true), left_(left), top_(top), right_(right), bottom_(bottom), row_(top),
      col_(left), attr_(attr) {
  fillRect(top, left, bottom - top + 1, right - left + 1, attr, ' ');
  gotoRowCol(row_, col_);
}

void TextOut::newLine() {
  col_ = left_;
  ++row_;
}

void TextOut::write(const std::string& text) {
  if (!window_) {
    std::string utf8;
    for (char c : text) {
      if (c == '\n')
        utf8 += c;
      else
        machine::appendUtf8(utf8, machine::cp437ToUnicode(uint8_t(c)));
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
    return;
  }
  for (char c : text) {
    if (c == '\n') {
      newLine();
      continue;
    }
    // Wrapping waits for the next character, so a line that just fills the width and then ends in
    // "\n" leaves no empty row.
    if (col_ > right_) newLine();
    // Rows below the window are still counted but not drawn.
    if (row_ <= bottom_) fastWrite(row_, col_, attr_, std::string(1, c));
    ++col_;
  }
  gotoRowCol(std::min(row_, bottom_), std::min(col_, right_));
}

}  // namespace Runpick
