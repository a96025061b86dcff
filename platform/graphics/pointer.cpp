/*
 * Copies the mouse driver's state into a PointerImage under the machine lock, so that drawPointer
 * works from the copy alone. drawPointer does not look at the visible flag; that check is left to
 * its caller.
 */
#include "platform/graphics/pointer.h"

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace Graphics {

bool currentPointer(PointerImage& pointer) {
  machine::Lock lock;
  const machine::MouseDriverState& m = machine::state().mouse;
  pointer.visible = m.installed && m.hideCount >= 0;
  pointer.x = m.x;
  pointer.y = m.y;
  pointer.hotX = m.hotX;
  pointer.hotY = m.hotY;
  for (int r = 0; r < 16; ++r) {
    pointer.screenMask[r] = m.graphicsMasks[r];
    pointer.cursorMask[r] = m.graphicsMasks[16 + r];
  }
  return pointer.visible;
}

void drawPointer(std::vector<uint8_t>& pixels, const PointerImage& pointer) {
  for (int r = 0; r < 16; ++r) {
    int y = pointer.y - pointer.hotY + r;
    if (y < 0 || y >= screenHeight) continue;
    for (int c = 0; c < 16; ++c) {
      int x = pointer.x - pointer.hotX + c;
      if (x < 0 || x >= screenWidth) continue;
      uint16_t bit = uint16_t(0x8000 >> c);
      uint8_t& p = pixels[size_t(y) * screenWidth + x];
      // Screen bit 0 with cursor bit 1 gives colour 15; with both bits 1, colour 2 becomes 13.
      if (!(pointer.screenMask[r] & bit)) p = 0;
      if (pointer.cursorMask[r] & bit) p ^= 0x0F;
    }
  }
}

}  // namespace Graphics
