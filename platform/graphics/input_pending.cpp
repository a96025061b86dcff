// Until the window is linked to the machine state, its input goes nowhere.
#include "platform/graphics/input.h"

namespace Graphics {

void feedKey(uint8_t, uint8_t) {}
void feedMouseMove(int, int) {}
void feedMouseButton(int, bool) {}

}  // namespace Graphics
