// Turns the text screen of the virtual PC into what a terminal is sent: the cells
// that changed since the last frame, with ANSI colours (16 foreground colours,
// 8 background colours, the blink bit) and the PC character set as UTF-8, in an
// 80 x 25 area at the top left; the mouse pointer drawn into its cell from the
// driver's masks; then the cursor's place, shape and visibility.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/machine/machine.h"

namespace terminal {

const int screenCells = machine::textCols * machine::textRows;

struct Frame {
  std::array<uint16_t, screenCells> cells{};  // character low, attribute high
  bool text = true;                           // a text mode is set
  int cursorRow = 0, cursorCol = 0;           // 0-based
  uint16_t cursorShape = 0x0607;
};

// The machine's screen as it is now, the mouse pointer drawn in.
Frame captureFrame();

// The pointer as the driver draws it in a text cell.
uint16_t pointerCell(uint16_t cell, int type, uint16_t screenMask, uint16_t cursorMask);

// The SGR sequence of an attribute.
std::string attributeSequence(uint8_t attr);

class Renderer {
 public:
  // What to send for the frame; the whole screen after invalidate().
  std::string render(const Frame& frame);
  void invalidate();

 private:
  std::array<uint16_t, screenCells> shown_{};
  bool valid_ = false;
  bool cursorKnown_ = false;
  int cursorRow_ = 0, cursorCol_ = 0;
  bool cursorVisible_ = false;
  int cursorStyle_ = 0;
};

}  // namespace terminal
