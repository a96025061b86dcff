// What the graphics library shows: the composed screen and its palette, for the
// window and the PNG dump.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/png.h"

namespace Graphics {

// The framebuffer with the mouse pointer drawn over it when it is shown.
void composeScreen(std::vector<uint8_t>& pixels);

// The 16 colours as they show now (colour 0 as the background colour).
std::vector<Rgb> currentPalette();

// A number that changes whenever the framebuffer or the palette changes.
uint64_t screenGeneration();

// A number that grows with every pixel a drawing operation touches, changed or not.
uint64_t drawingActivity();

}  // namespace Graphics
