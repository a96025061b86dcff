// XmsDriver: the programs' access to extended memory. Every call leaves the
// driver's result word in xmsResult and its error byte in xmsError, which the
// callers test; the unit never prints, halts or retries.
#pragma once

#include <cstdint>

namespace XmsDriver {

extern bool xmsPresent;
extern uint16_t xmsResult;  // 1 = success, 0 = failure; a size in KB after the free queries
extern uint8_t xmsError;    // XMS error code of the last call that reports one; 0 after success
extern bool xmsEntry;       // the driver's entry point is known (set by xmsDetect)

// The description of a move. With handle 0 an end is the program's own memory,
// given by its address (srcAddress/dstAddress) in place of the DOS real-mode
// segment:offset; the offset field of that end is then not used.
struct XmsMoveRecord {
  uint32_t length = 0;
  uint16_t srcHandle = 0;
  uint32_t srcOffset = 0;
  uint16_t dstHandle = 0;
  uint32_t dstOffset = 0;
  const void* srcAddress = nullptr;
  void* dstAddress = nullptr;
};

struct XmsBlockInfo {
  uint8_t lockCount = 0;
  uint8_t freeHandles = 0;
  uint16_t sizeKb = 0;
};

void xmsInit();
bool xmsDetect();
void xmsLargestFree();
void xmsTotalFree();
uint16_t xmsAllocate(uint16_t sizeKb);
void xmsFree(uint16_t handle);
void xmsMove(XmsMoveRecord& move);
void xmsUnlock(uint16_t handle);
void xmsHandleInfo(uint16_t handle, XmsBlockInfo& info);

}  // namespace XmsDriver
