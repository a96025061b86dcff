// Tells whether what the machine's screen shows has changed: the text cells of the
// 80 x 25 screen, the cursor, the video mode, or a change that a front end with a
// screen of its own noted. Cheap when nothing was written.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine/machine.h"

namespace machine {

class ScreenWatch {
 public:
  // True when the screen differs from what the previous call saw (the first call
  // always reports a change).
  bool changed();

 private:
  bool valid_ = false;
  uint32_t writes_ = 0;
  uint32_t changes_ = 0;
  uint16_t cursor_ = 0;
  uint16_t shape_ = 0;
  uint8_t mode_ = 0;
  std::array<uint8_t, textCols * textRows * 2> cells_{};
};

}  // namespace machine
