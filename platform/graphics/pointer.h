// The mouse pointer on the graphics screen: the driver draws it from its screen
// and cursor masks over whatever the screen holds, without changing the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace Graphics {

struct PointerImage {
  bool visible = false;
  int x = 0, y = 0;        // the pointer position in screen pixels
  int hotX = 0, hotY = 0;  // the hot spot within the 16 x 16 shape
  uint16_t screenMask[16] = {};
  uint16_t cursorMask[16] = {};  // bit 15 of each row is the leftmost pixel
};

// The graphics pointer as the mouse driver shows it now; false when it is hidden
// or there is no driver.
bool currentPointer(PointerImage& pointer);

// Draws the pointer into a 640 x 350 image of colour numbers: each pixel of the
// shape keeps its colour where the screen mask has a 1 and turns 0 where it has a
// 0, and is then inverted where the cursor mask has a 1.
void drawPointer(std::vector<uint8_t>& pixels, const PointerImage& pointer);

}  // namespace Graphics
