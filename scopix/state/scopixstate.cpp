/*
 * Defines the shared state objects and gives the frame size per format.
 */
#include "scopix/state/scopixstate.h"

namespace Scopix {

ProgramState program;
ViewState view;
SlotState keySlots;

int blockBytesOf(int sampleFormat) {
  static const int bytes[4] = {1, 2, 2, 4};
  return bytes[sampleFormat & 3];
}

}  // namespace Scopix
