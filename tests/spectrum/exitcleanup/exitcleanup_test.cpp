/*
 * Checks what the exit handler does with an XMS block still held when a program ends by a fatal
 * error, a halt or a normal return. Each test calls start first, which resets the simulated XMS,
 * then runs a body through runCapturing, and last asks the driver what is left. The handler, the
 * store and the driver share process-wide state, so a test that skipped start would inherit what
 * the previous one left.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/xmsdriver.h"
#include "platform/dos/program.h"
#include "platform/xms/xmshost.h"
#include "spectrum/exitcleanup/exitcleanup.h"
#include "spectrum/store/spectrumstore.h"

namespace {

// Kept at namespace scope because the bodies are plain function pointers, which a lambda capturing
// a local could not become.
SpectrumStore::Store store;

void start(bool quiet) {
  unsetenv("QL_XMS");
  XmsHost::reset();
  XmsDriver::xmsInit();
  ExitCleanup::quiet = quiet;
}

// A run that holds the spectrum block, locked twice, when a fatal error ends it.
void fatalWithLockedBlock() {
  ExitCleanup::installExitCleanup();
  ASSERT_TRUE(store.allocSpectrum(65536));
  XmsHost::lock(ExitCleanup::xmsBlockHandle);
  XmsHost::lock(ExitCleanup::xmsBlockHandle);
  dos::fatal(100);
}

uint16_t freeKb() {
  XmsDriver::xmsTotalFree();
  return XmsDriver::xmsResult;
}

struct Ending {
  int code;
  std::string out, err;
};

Ending runCapturing(void (*body)()) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = dos::runProgram(0, nullptr, body);
  std::string out = testing::internal::GetCapturedStdout();
  return {code, out, testing::internal::GetCapturedStderr()};
}

}  // namespace

TEST(ExitCleanup, AFatalErrorFreesTheLockedBlockAndReportsItself) {
  start(false);
  Ending e = runCapturing(fatalWithLockedBlock);
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.out, "\n   ERROR: Generic screwup. Exiting program.\n\n");
  EXPECT_EQ(e.err, "");
  // XMS refuses to free a locked block, so the full 65535 KB come back only if both locks were
  // undone first.
  EXPECT_EQ(freeKb(), 65535);
}

TEST(ExitCleanup, QuietLeavesTheReportToThePlatform) {
  start(true);
  Ending e = runCapturing(fatalWithLockedBlock);
  EXPECT_EQ(e.code, 100);
  EXPECT_EQ(e.out, "");
  EXPECT_EQ(e.err, "Runtime error 100.\n");
  EXPECT_EQ(freeKb(), 65535);
}

TEST(ExitCleanup, AnUnlockThatFailsEndsTheUnlocking) {
  start(false);
  // Makes one unlock fail, which leaves the lock count at 1 and the block unfreed.
  XmsHost::failCalls(0x0D, 0, 1, 0xAA);
  Ending e = runCapturing([] {
    ExitCleanup::installExitCleanup();
    ASSERT_TRUE(store.allocSpectrum(1024));
    XmsHost::lock(ExitCleanup::xmsBlockHandle);
    dos::halt(1);
  });
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.out, "");
  // One refused unlock, no second try: the block is still locked once.
  XmsDriver::XmsBlockInfo info;
  XmsDriver::xmsHandleInfo(ExitCleanup::xmsBlockHandle, info);
  EXPECT_EQ(XmsDriver::xmsResult, 1);
  EXPECT_EQ(info.lockCount, 1);
}

TEST(ExitCleanup, ANormalEndKeepsItsCodeAndPrintsNothing) {
  start(false);
  Ending e = runCapturing([] {
    ExitCleanup::installExitCleanup();
    ASSERT_TRUE(store.allocSpectrum(1024));
    store.freeSpectrum();
  });
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.out, "");
  EXPECT_EQ(freeKb(), 65535);
}
