// The input that the graphics window hands to the virtual PC: keys into the BIOS
// keyboard ring, mouse moves and buttons into the mouse driver.
#pragma once

#include <cstdint>

namespace Graphics {

void feedKey(uint8_t character, uint8_t scan);
void feedMouseMove(int x, int y);            // screen pixels
void feedMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle

}  // namespace Graphics
