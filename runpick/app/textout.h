// Text output of Runpick's error reports: to standard output (UTF-8, "\n" line
// ends) or, when Runpick runs inside another menu, into a text window of the
// screen with the current attribute, wrapping at its right edge; what falls
// below it is dropped. Texts are in the PC character set; "\n" ends a line.
#pragma once

#include <cstdint>
#include <string>

namespace Runpick {

class TextOut {
 public:
  // Standard output.
  TextOut() = default;
  // A window of the screen, cleared in `attr`, the cursor at its top left.
  TextOut(int left, int top, int right, int bottom, uint16_t attr);

  void setAttr(uint16_t attr) { attr_ = attr; }
  void write(const std::string& text);

 private:
  void newLine();
  bool window_ = false;
  int left_ = 1, top_ = 1, right_ = 80, bottom_ = 25;
  int row_ = 1, col_ = 1;
  uint16_t attr_ = 0x07;
};

}  // namespace Runpick
