// The two XMS blocks of a render: the master block (the current instrument's
// converted sample) and the note block (the sample shifted to the current key).
#pragma once

#include <cstdint>

namespace Songbake {

struct XmsBlocks {
  bool masterHeld = false;
  uint16_t masterHandle = 0;
  uint32_t masterLength = 0;  // bytes written, also the next write offset
  bool noteHeld = false;
  uint16_t noteHandle = 0;
  uint32_t noteLength = 0;  // bytes written
  uint32_t noteSize = 0;    // bytes allocated
};

extern XmsBlocks xmsBlocks;

// Detects the XMS driver at start-up.
void initXms();
// Frees the blocks still held, without checking the results.
void freeHeldXmsBlocks();

// Free a held block and clear its flag; false when the driver refuses (the
// flag then stays set). Nothing to do is a success.
bool freeMasterBlock();
bool freeNoteBlock();

// Allocates a block of `kb` KB (a size beyond the 16-bit KB range fails).
// Returns false when the driver refuses.
bool allocateBlock(int64_t kb, uint16_t& handle);

// Copies between the program's memory and a block; false when the move fails.
bool copyToBlock(uint16_t handle, uint32_t offset, const void* data, uint32_t length);
bool copyFromBlock(uint16_t handle, uint32_t offset, void* data, uint32_t length);

// Copies `length` bytes of a block from one offset to another.
bool copyInBlock(uint16_t handle, uint32_t from, uint32_t to, uint32_t length);

// Fills bytes from..to-1 of a block (an even range) with `value`; false when a
// move fails.
bool fillBlock(uint16_t handle, uint32_t from, uint32_t to, uint8_t value);

}  // namespace Songbake
