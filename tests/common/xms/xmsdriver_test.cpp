#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/xmsdriver.h"
#include "platform/xms/xmshost.h"

using namespace XmsDriver;

namespace {

// Sets up a driver from the given configuration, or from the default when config is null. The
// variable is set before the reset and xmsInit, so that both run under the new value.
void startWith(const char* config) {
  if (config) setenv("QL_XMS", config, 1); else unsetenv("QL_XMS");
  XmsHost::reset();
  xmsInit();
}

}  // namespace

TEST(XmsDriver, WithoutADriverEveryCallFailsWith80h) {
  startWith("off");
  EXPECT_FALSE(xmsPresent);
  EXPECT_EQ(xmsAllocate(10), 0);
  EXPECT_EQ(xmsResult, 0);
  EXPECT_EQ(xmsError, 0x80);
  xmsFree(1);
  EXPECT_EQ(xmsResult, 0);
  EXPECT_EQ(xmsError, 0x80);
  // The variable and the driver outlive the test, so the default is put back for the tests that
  // follow.
  startWith(nullptr);
}

TEST(XmsDriver, FreeQueriesLeaveSizesNotFlags) {
  startWith("4000,1000");
  ASSERT_TRUE(xmsPresent);
  xmsTotalFree();
  // The two queries leave a size in xmsResult, where the other calls leave 1 or 0; a 0 or 1 after
  // them is no success flag.
  EXPECT_EQ(xmsResult, 4000);
  xmsLargestFree();
  EXPECT_EQ(xmsResult, 1000);
  // One more than the largest free block is refused although 4000 are free in total; exactly 1000
  // fits and leaves 3000.
  uint16_t h = xmsAllocate(1001);
  EXPECT_EQ(xmsResult, 0);
  EXPECT_EQ(xmsError, 0xA0);
  h = xmsAllocate(1000);
  EXPECT_EQ(xmsResult, 1);
  EXPECT_EQ(xmsError, 0);  // a success clears the earlier error
  xmsTotalFree();
  EXPECT_EQ(xmsResult, 3000);
  xmsFree(h);
  EXPECT_EQ(xmsResult, 1);
  startWith(nullptr);
}

TEST(XmsDriver, MovesBetweenOwnMemoryAndBlocks) {
  startWith(nullptr);
  uint16_t a = xmsAllocate(1), b = xmsAllocate(1);
  std::vector<uint8_t> out = {1, 2, 3, 4}, back(4, 0);
  XmsMoveRecord m;
  m.length = 4;
  m.srcAddress = out.data();
  m.dstHandle = a;
  // The block is 1 KB, so four bytes at 1020 end exactly at 1024, the last position that fits.
  m.dstOffset = 1020;
  xmsMove(m);
  EXPECT_EQ(xmsResult, 1);
  XmsMoveRecord blockToBlock{4, a, 1020, b, 0};
  xmsMove(blockToBlock);
  EXPECT_EQ(xmsResult, 1);
  XmsMoveRecord in;
  in.length = 4;
  in.srcHandle = b;
  in.dstAddress = back.data();
  xmsMove(in);
  EXPECT_EQ(back, out);

  struct Case { uint32_t length; uint16_t src; uint32_t srcOff; uint16_t dst; uint32_t dstOff; uint8_t error; };
  // Each row breaks one rule and expects that rule's own code. At offset 1022 four bytes would end
  // at 1026, past the block's 1024.
  const Case refused[] = {
      {3, a, 0, b, 0, 0xA7},      // odd length
      {4, a, 1022, b, 0, 0xA4},   // past the source block
      {4, a, 0, b, 1022, 0xA6},   // past the destination block
      {4, 99, 0, b, 0, 0xA3},     // no such source
      {4, a, 0, 99, 0, 0xA5},     // no such destination
  };
  for (const Case& c : refused) {
    XmsMoveRecord r{c.length, c.src, c.srcOff, c.dst, c.dstOff};
    xmsMove(r);
    EXPECT_EQ(xmsResult, 0) << int(c.error);
    EXPECT_EQ(xmsError, c.error);
  }
  XmsBlockInfo info;
  xmsHandleInfo(a, info);
  EXPECT_EQ(xmsResult, 1);
  EXPECT_EQ(info.lockCount, 0);
  EXPECT_EQ(info.sizeKb, 1);
  // Counted while a and b are both held; another allocation above would change the number.
  EXPECT_EQ(info.freeHandles, 30);
  // The lock count is 0 here, so there is nothing to unlock and the call must fail.
  xmsUnlock(a);
  EXPECT_EQ(xmsResult, 0);
  EXPECT_EQ(xmsError, 0xAA);
  xmsFree(a);
  xmsFree(b);
  // The second free of b meets a handle that is no longer in use and must be refused.
  xmsFree(b);
  EXPECT_EQ(xmsError, 0xA2);
}
