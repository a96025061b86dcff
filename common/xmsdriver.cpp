/*
 * Leaves the outcome of driver calls in shared variables. All calls but xmsInit and xmsDetect pass
 * through begin(), which resets these variables and reports error 0x80 while xmsPresent is false,
 * so xmsInit has to run first.
 */
#include "common/xmsdriver.h"

#include "platform/xms/xmshost.h"

namespace XmsDriver {

bool xmsPresent = false;
uint16_t xmsResult = 1;
uint8_t xmsError = 0;
bool xmsEntry = false;

namespace {

// The common start of every call; false when there is no driver to call.
bool begin() {
  xmsResult = 1;
  xmsError = 0;
  if (!xmsPresent) {
    xmsResult = 0;
    xmsError = 0x80;
    return false;
  }
  return true;
}

void store(const XmsHost::Registers& r) {
  xmsResult = r.ax;
  xmsError = r.bl;
}

}  // namespace

void xmsInit() {
  xmsEntry = false;
  xmsResult = 1;
  xmsError = 0;
  xmsPresent = xmsDetect();
}

bool xmsDetect() {
  if (!XmsHost::installed()) return false;
  xmsEntry = true;
  return true;
}

void xmsLargestFree() {
  // One query answers both free calls: AX holds the largest block, DX the total. xmsError keeps
  // the 0 from begin().
  if (begin()) xmsResult = XmsHost::queryFree().ax;
}

void xmsTotalFree() {
  if (begin()) xmsResult = XmsHost::queryFree().dx;
}

uint16_t xmsAllocate(uint16_t sizeKb) {
  if (!begin()) return 0;
  XmsHost::Registers r = XmsHost::allocate(sizeKb);
  store(r);
  return r.dx;
}

void xmsFree(uint16_t handle) {
  if (begin()) store(XmsHost::release(handle));
}

void xmsMove(XmsMoveRecord& move) {
  if (!begin()) return;
  // MoveEnd serves for both ends with one pointer type, so the source's const is cast away.
  XmsHost::MoveEnd src{move.srcHandle, move.srcOffset, const_cast<void*>(move.srcAddress)};
  XmsHost::MoveEnd dst{move.dstHandle, move.dstOffset, move.dstAddress};
  store(XmsHost::move(move.length, src, dst));
}

void xmsUnlock(uint16_t handle) {
  if (begin()) store(XmsHost::unlock(handle));
}

void xmsHandleInfo(uint16_t handle, XmsBlockInfo& info) {
  if (!begin()) return;
  XmsHost::Registers r = XmsHost::handleInfo(handle);
  // BL carries the number of free handles here, so store() would wrongly leave that count in
  // xmsError.
  xmsResult = r.ax;
  info.lockCount = r.bh;
  info.freeHandles = r.bl;
  info.sizeKb = r.dx;
}

}  // namespace XmsDriver
