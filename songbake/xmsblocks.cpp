#include "songbake/xmsblocks.h"

namespace Songbake {

XmsBlocks xmsBlocks;

void initXms() {}

void freeHeldXmsBlocks() {
  xmsBlocks.masterHeld = false;
  xmsBlocks.noteHeld = false;
}

}  // namespace Songbake
