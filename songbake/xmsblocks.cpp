/*
 * Wraps the XMS driver's calls for the master and note blocks and turns the driver's global result
 * into a bool. That result belongs to the latest call, so it is read straight after each one. The
 * held flags in xmsBlocks decide what gets freed, but allocateBlock and the copy routines leave
 * those flags and the lengths to their callers.
 */
#include "songbake/xmsblocks.h"

#include <algorithm>
#include <vector>

#include "common/xmsdriver.h"

namespace Songbake {

XmsBlocks xmsBlocks;

void initXms() { XmsDriver::xmsInit(); }

void freeHeldXmsBlocks() {
  if (xmsBlocks.masterHeld) XmsDriver::xmsFree(xmsBlocks.masterHandle);
  if (xmsBlocks.noteHeld) XmsDriver::xmsFree(xmsBlocks.noteHandle);
  // Cleared whatever the driver answered, so a second call frees nothing twice.
  xmsBlocks.masterHeld = false;
  xmsBlocks.noteHeld = false;
}

bool freeMasterBlock() {
  if (!xmsBlocks.masterHeld) return true;
  XmsDriver::xmsFree(xmsBlocks.masterHandle);
  if (XmsDriver::xmsResult != 1) return false;
  xmsBlocks.masterHeld = false;
  return true;
}

bool freeNoteBlock() {
  if (!xmsBlocks.noteHeld) return true;
  XmsDriver::xmsFree(xmsBlocks.noteHandle);
  if (XmsDriver::xmsResult != 1) return false;
  xmsBlocks.noteHeld = false;
  return true;
}

bool allocateBlock(int64_t kb, uint16_t& handle) {
  // Checked before the narrowing cast, which would turn 65536 KB into a request for 0.
  if (kb < 0 || kb > 0xFFFF) return false;
  // The handle is overwritten even when the driver refuses, so it counts only after a true result.
  handle = XmsDriver::xmsAllocate(uint16_t(kb));
  return XmsDriver::xmsResult == 1;
}

namespace {

// One move between two ends, each a block and offset or (handle 0) an address.
bool move(uint32_t length, uint16_t srcHandle, uint32_t srcOffset, const void* src,
          uint16_t dstHandle, uint32_t dstOffset, void* dst) {
  XmsDriver::XmsMoveRecord m;
  m.length = length;
  m.srcHandle = srcHandle;
  m.srcOffset = srcOffset;
  m.srcAddress = src;
  m.dstHandle = dstHandle;
  m.dstOffset = dstOffset;
  m.dstAddress = dst;
  XmsDriver::xmsMove(m);
  return XmsDriver::xmsResult == 1;
}

}  // namespace

bool copyToBlock(uint16_t handle, uint32_t offset, const void* data, uint32_t length) {
  return move(length, 0, 0, data, handle, offset, nullptr);
}

bool copyFromBlock(uint16_t handle, uint32_t offset, void* data, uint32_t length) {
  return move(length, handle, offset, nullptr, 0, 0, data);
}

bool copyInBlock(uint16_t handle, uint32_t from, uint32_t to, uint32_t length) {
  return move(length, handle, from, nullptr, handle, to, nullptr);
}

bool fillBlock(uint16_t handle, uint32_t from, uint32_t to, uint8_t value) {
  const uint32_t piece = 32768;
  std::vector<uint8_t> fill(piece, value);
  // Moves are of even length; the blocks' written lengths are always even.
  while (from + 1 < to) {
    // Clearing the lowest bit keeps each move even. Filling 0 to 40000 takes moves of 32768 and
    // 7232 bytes; with an odd range the last byte stays unfilled.
    uint32_t n = std::min(piece, (to - from) & ~1u);
    // A failure here leaves the pieces before it already filled.
    if (!copyToBlock(handle, from, fill.data(), n)) return false;
    from += n;
  }
  return true;
}

}  // namespace Songbake
