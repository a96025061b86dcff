// The two XMS blocks of a render: the master block (the current instrument's
// converted sample) and the note block (the sample shifted to the current key).
#pragma once

namespace Songbake {

struct XmsBlocks {
  bool masterHeld = false;
  bool noteHeld = false;
};

extern XmsBlocks xmsBlocks;

// Detects the XMS driver at start-up.
void initXms();
// Frees the blocks still held, without checking the results.
void freeHeldXmsBlocks();

}  // namespace Songbake
