#include "platform/graphics/pointer.h"

#include "platform/graphics/graphics.h"

namespace Graphics {

namespace {
PointerSource pointerSource = nullptr;
}

void setPointerSource(PointerSource source) { pointerSource = source; }

bool currentPointer(PointerImage& pointer) {
  return pointerSource && pointerSource(pointer) && pointer.visible;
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
      if (!(pointer.screenMask[r] & bit)) p = 0;
      if (pointer.cursorMask[r] & bit) p ^= 0x0F;
    }
  }
}

}  // namespace Graphics
