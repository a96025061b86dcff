#include "songbake/xmsblocks.h"

#include "common/xmsdriver.h"

namespace Songbake {

XmsBlocks xmsBlocks;

void initXms() { XmsDriver::xmsInit(); }

void freeHeldXmsBlocks() {
  xmsBlocks.masterHeld = false;
  xmsBlocks.noteHeld = false;
}

}  // namespace Songbake
