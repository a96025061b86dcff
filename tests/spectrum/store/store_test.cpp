/*
 * Checks the 6-byte real conversion, the point store that keeps two windows over an XMS block, and
 * the texts of the run clock. The store tests start from a fresh XMS host, allocate, steer the
 * windows by index and access hint, and compare the ranges that result. Two helpers reach the XMS
 * block past the store, so a test can tell what a window holds from what has been written back.
 * The host's state and the quiet flag outlive a test, so a test that changes them has to restore
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/dos/program.h"
#include "platform/xms/xmshost.h"
#include "spectrum/exitcleanup/exitcleanup.h"
#include "spectrum/store/runclock.h"
#include "spectrum/store/spectrumstore.h"

using namespace SpectrumStore;

namespace {

// The variable goes before the reset and the init, so neither can pick up a memory size left by an
// earlier test.
void freshXms() {
  unsetenv("QL_XMS");
  XmsHost::reset();
  XmsDriver::xmsInit();
}

SpectrumPoint point(long double re, long double im = 0) { return {toReal48(re), toReal48(im)}; }

long double reOf(const SpectrumPoint& p) { return fromReal48(p.re); }

// Writes re = i for every point straight into the XMS block.
void fillBlock(int32_t points) {
  // Needs an allocated block. The copy bypasses the windows, so a test must make a window load
  // again before it reads these values through the store.
  std::vector<SpectrumPoint> all;
  for (int32_t i = 0; i < points; ++i) all.push_back(point(i));
  XmsDriver::XmsMoveRecord m;
  // A point is two 6-byte reals. 8192 points take 98304 bytes, more than 16 bits can hold.
  m.length = uint32_t(points) * 12;
  m.srcAddress = all.data();
  m.dstHandle = ExitCleanup::xmsBlockHandle;
  XmsDriver::xmsMove(m);
  ASSERT_EQ(XmsDriver::xmsResult, 1);
}

// Point i as the XMS block holds it.
long double blockRe(int32_t i) {
  // A value still waiting in a dirty window does not show here; the block's older one does.
  SpectrumPoint p;
  XmsDriver::XmsMoveRecord m;
  m.length = 12;
  m.srcHandle = ExitCleanup::xmsBlockHandle;
  m.srcOffset = uint32_t(i) * 12;
  m.dstAddress = &p;
  XmsDriver::xmsMove(m);
  return reOf(p);
}

struct Range {
  int32_t first, last;
};

// Both ends are inclusive, so {0, 1571} is a window of 1572 points.
void expectWindows(const Store& s, Range w0, Range w1) {
  EXPECT_EQ(s.window(0).first, w0.first);
  EXPECT_EQ(s.window(0).last, w0.last);
  EXPECT_EQ(s.window(1).first, w1.first);
  EXPECT_EQ(s.window(1).last, w1.last);
}

}  // namespace

TEST(Real48, RoundsToFortyBitsTiesToEven) {
  // The mantissa has 40 significant bits, 39 of them after the leading one.
  const long double ulp = std::ldexp(1.0L, -39);  // of numbers in [1, 2)
  struct Case {
    long double in, out;
  };
  // 1e30 lies between 2^99 and 2^100, so its expected value is scaled to a 40-bit integer, rounded
  // and scaled back. The 2^-63 term is the last bit of an x87 long double at 1: the smallest step
  // that turns a tie into more than half.
  const Case cases[] = {
      {0, 0},
      {1, 1},
      {-3.25L, -3.25L},
      {32767, 32767},
      {1e30L, std::ldexp(std::nearbyint(std::ldexp(1e30L / std::ldexp(1.0L, 99), 39)), 99 - 39)},
      {1 + ulp / 2, 1},                              // a tie goes to the even neighbour
      {1 + 3 * ulp / 2, 1 + 2 * ulp},                // likewise upward
      {1 + ulp / 2 + std::ldexp(1.0L, -63), 1 + ulp},  // above half goes up
      {-(1 + ulp / 2 + std::ldexp(1.0L, -63)), -(1 + ulp)},
      {2 - ulp / 4, 2},                              // the carry reaches the exponent
      {1e-40L, 0},                                   // below the format's range
  };
  for (const Case& c : cases) EXPECT_EQ(fromReal48(toReal48(c.in)), c.out) << double(c.in);
}

// real48Value must give the stored value itself, bit for bit, for every input:
// the values around each rounding decision of the 6-byte grid (just below, at
// and just above a tie, where the nearest double ties too), carries into the
// exponent and the edge of the format's range, with both signs.
TEST(Real48, ComputedValueIsTheStoredValue) {
  std::vector<long double> values = {0, -0.0L, 1, -1, 0.5L, 32767, 1e-40L, -1e-40L};
  uint64_t seed = 1;
  auto next = [&seed] {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return seed;
  };
  // Rounding 64 bits to 40 drops the low 24, where 0x800000 is the tie. A double drops the low 11,
  // so 0x800400 is a tie there as well: going through a double would give 0x800000 and could then
  // round down, where direct rounding goes up. 0x7FFC00 is the mirror case from below.
  const int64_t lowBits[] = {0x800000, 0x800001, 0x7FFFFF, 0x800400, 0x7FFC00, 0x800800,
                             0x7FF800, 0x8007FF, 0x7FF801, 0xFFFFFF, 0x000001, 0};
  for (int exponent = -131; exponent <= 125; ++exponent) {
    for (int k = 0; k < 40; ++k) {
      // The top bit is set to keep the mantissa normalized, so v lies from 2^exponent up to
      // 2^(exponent + 1).
      uint64_t mantissa = next() | (uint64_t(1) << 63);
      if (k < 24) mantissa = (mantissa & ~uint64_t(0xFFFFFF)) | uint64_t(lowBits[k % 12]);
      if (k == 24) mantissa = ~uint64_t(0);  // rounds up into the next binade
      const long double v = std::ldexp((long double)mantissa, exponent - 63);
      values.push_back(k % 2 ? -v : v);
    }
  }
  for (long double v : values) {
    const double computed = real48Value(v);
    const long double stored = fromReal48(toReal48(v));
    EXPECT_EQ(computed, stored) << std::hexfloat << v;
    // The comparison above treats -0 and +0 as equal, so the sign needs its own check.
    EXPECT_FALSE(computed == 0 && std::signbit(computed)) << "a zero is +0: " << std::hexfloat << v;
  }
}

TEST(Real48, ValuesBeyondTheFormatAreFatal) {
  EXPECT_EQ(dos::runProgram(0, nullptr, [] { toReal48(1e39L); }), 205);
  EXPECT_EQ(dos::runProgram(0, nullptr, [] { toReal48(std::nanl("")); }), 207);
  EXPECT_EQ(dos::runProgram(0, nullptr, [] { real48Value(1e39L); }), 205);
  // This exceeds even a double's range, so it must end like 1e39 and not slip through as an
  // infinity.
  EXPECT_EQ(dos::runProgram(0, nullptr, [] { real48Value(1e3000L); }), 205);
  EXPECT_EQ(dos::runProgram(0, nullptr, [] { real48Value(std::nanl("")); }), 207);
}

TEST(SpectrumStore, AllocationPlacesTheWindowsAtBothHalves) {
  freshXms();
  struct Case {
    int32_t points;
    Range w0, w1;
  };
  // Each window starts at its half and holds at most 1572 points: for 4096 points the second runs
  // from 2048 to 2048 + 1571 = 3619. Up to 1024 points the two windows cover the whole array.
  const Case cases[] = {{2, {0, 0}, {1, 1}}, {1024, {0, 511}, {512, 1023}},
                        {4096, {0, 1571}, {2048, 3619}}};
  for (const Case& c : cases) {
    Store s;
    ASSERT_TRUE(s.allocSpectrum(c.points));
    EXPECT_TRUE(ExitCleanup::xmsBlockAllocated);
    expectWindows(s, c.w0, c.w1);
    s.freeSpectrum();
    EXPECT_FALSE(ExitCleanup::xmsBlockAllocated);
  }
  // N x 12 div 1024 + 1 kilobytes: 44100 samples need 769 KB.
  EXPECT_EQ(storeKilobytes(65536), 769);
  // One kilobyte less than the 769 needed, yet the expected shortage is 17, not the bare
  // difference of 1.
  setenv("QL_XMS", "768", 1);
  XmsHost::reset();
  EXPECT_EQ(xmsShortage(65536), 17);
  Store s;
  EXPECT_FALSE(s.allocSpectrum(65536));
  // Removes the 768 setting again, so later tests do not inherit it.
  freshXms();
}

TEST(SpectrumStore, SmallArraysNeverMiss) {
  freshXms();
  for (int32_t n : {2, 1024}) {
    Store s;
    ASSERT_TRUE(s.allocSpectrum(n));
    const Range w0{s.window(0).first, s.window(0).last}, w1{s.window(1).first, s.window(1).last};
    XmsHost::failCalls(0x0B, 0, 1, 0xA7);  // any transfer would fail
    for (int32_t i = 0; i < n; ++i) s.putPoint(i, point(i, -i), ascending);
    for (int32_t i = n - 1; i >= 0; --i) {
      SpectrumPoint p;
      // Mixing the hints shows that even a scattered request is served from a window that holds
      // the point.
      s.getPoint(i, p, i % 2 ? scattered : descending);
      EXPECT_EQ(reOf(p), i);
      EXPECT_EQ(fromReal48(p.im), -i);
    }
    expectWindows(s, w0, w1);
    EXPECT_FALSE(s.transferFailed());
    s.freeSpectrum();
    // No transfer ran, so the armed failure is still unused; the host is reset before the next
    // size.
    XmsHost::reset();
  }
}

TEST(SpectrumStore, APutInTheGapTakesTheWindowNotUsedLast) {
  freshXms();
  Store s;
  ASSERT_TRUE(s.allocSpectrum(4096));
  // Fills window 0 to its end, which makes it the one used last. Index 1572 then lies in the gap
  // before 2048, and window 1 has to move.
  for (int32_t i = 0; i < 1572; ++i) s.putPoint(i, point(i), ascending);
  EXPECT_EQ(s.lastWindow(), 0);
  s.putPoint(1572, point(1572), ascending);
  expectWindows(s, {0, 1571}, {1572, 3143});
  EXPECT_EQ(s.lastWindow(), 1);
  s.freeSpectrum();
}

TEST(SpectrumStore, AGetInTheGapTakesTheNearerWindowAndATieGoesToWindow1) {
  freshXms();
  Store s;
  ASSERT_TRUE(s.allocSpectrum(8192));
  fillBlock(8192);
  SpectrumPoint p;
  // The windows start at 0..1571 and 4096..5667. A descending request ends the window at its
  // index: 6000 - 1571 = 4429.
  s.getPoint(6000, p, descending);  // beyond window 1: placed below the index
  expectWindows(s, {0, 1571}, {4429, 6000});
  s.getPoint(3000, p, ascending);  // 1429 from either window
  expectWindows(s, {0, 1571}, {3000, 4571});
  EXPECT_EQ(s.lastWindow(), 1);
  // A full window would reach 3171, but it is cut at 2999 because window 1 starts at 3000.
  s.getPoint(1600, p, ascending);  // nearer window 0, but too far to extend it
  expectWindows(s, {1600, 2999}, {3000, 4571});
  EXPECT_EQ(reOf(p), 1600);
  s.getPoint(10, p, descending);  // below window 0: placed from 0 up to the index
  expectWindows(s, {0, 10}, {3000, 4571});
  EXPECT_EQ(s.lastWindow(), 0);
  s.freeSpectrum();
}

TEST(SpectrumStore, AnExtensionLoadsOnlyTheNewPointsAndWritesNothingBack) {
  freshXms();
  Store s;
  ASSERT_TRUE(s.allocSpectrum(8192));
  fillBlock(8192);
  SpectrumPoint p;
  // Three moves set up a short window 0: it goes to 2000..3571, then to 0..1000, cut off at the
  // array's start, and then window 1 goes to 3000..4571.
  s.getPoint(2000, p, ascending);
  s.getPoint(1000, p, descending);
  s.getPoint(3000, p, ascending);
  expectWindows(s, {0, 1000}, {3000, 4571});
  s.putPoint(500, point(-5), ascending);
  // Window 0 has room for 571 more points, 1001 to 1571, so it grows instead of moving. The
  // unsaved -5 must survive this, while the block keeps its old 500.
  s.getPoint(1200, p, ascending);
  expectWindows(s, {0, 1571}, {3000, 4571});
  EXPECT_TRUE(s.window(0).dirty);
  EXPECT_EQ(reOf(p), 1200);
  EXPECT_EQ(reOf(s.window(0).slots[500]), -5);
  EXPECT_EQ(blockRe(500), 500);
  // Moving the dirty window writes it back.
  s.getPoint(7000, p, ascending);
  // Window 0 is full and 1800 is 229 past its end, so it moves, and its changed points must reach
  // the block first.
  s.getPoint(1800, p, ascending);
  expectWindows(s, {1800, 3371}, {7000, 8191});
  EXPECT_EQ(blockRe(500), -5);
  // A scattered miss moves one point and leaves the windows in place.
  s.getPoint(5000, p, scattered);
  EXPECT_EQ(reOf(p), 5000);
  s.putPoint(5001, point(9), scattered);
  EXPECT_EQ(blockRe(5001), 9);
  expectWindows(s, {1800, 3371}, {7000, 8191});
  s.freeSpectrum();
}

TEST(SpectrumStore, AFailedTransferStaysFailedAfterGoodOnes) {
  freshXms();
  Store s;
  ASSERT_TRUE(s.allocSpectrum(8192));
  XmsHost::failCalls(0x0B, 0, 1, 0xA7);
  SpectrumPoint p;
  // Index 3000 is in neither window, so this makes a real transfer and uses up the one armed
  // failure. Being scattered, it moves no window, so the next request misses too.
  s.getPoint(3000, p, scattered);
  EXPECT_EQ(XmsDriver::xmsResult, 0);
  s.getPoint(3001, p, scattered);
  EXPECT_EQ(XmsDriver::xmsResult, 1);
  EXPECT_TRUE(s.transferFailed());
  s.freeSpectrum();
  // A new allocation clears the failure mark, which a good transfer does not.
  ASSERT_TRUE(s.allocSpectrum(8192));
  EXPECT_FALSE(s.transferFailed());
  s.freeSpectrum();
}

TEST(RunClock, ElapsedTimeCrossesMidnightAndQuietPrintsNothing) {
  // The end is earlier than the start, so a day is added: 86400 - 10.5 = 86389.5.
  EXPECT_EQ(RunClock::elapsedText(RunClock::elapsedSeconds(100.0L, 89.5L)), "(86389.50 seconds).");
  EXPECT_EQ(RunClock::elapsedText(RunClock::elapsedSeconds(3600.25L, 3612.5L)),
            "(12.25 seconds).");
  ExitCleanup::quiet = true;
  testing::internal::CaptureStdout();
  RunClock::progress("   Specgrab: Reading WAV ");
  RunClock::clockOn();
  RunClock::clockOff();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The flag is global, so it must be cleared for the second half and for later tests.
  ExitCleanup::quiet = false;
  testing::internal::CaptureStdout();
  RunClock::progress("   Specgrab: Reading WAV ");
  RunClock::clockOn();
  RunClock::clockOff();
  const std::string out = testing::internal::GetCapturedStdout();
  // The measured time varies, so just the text around it is compared.
  EXPECT_TRUE(out.starts_with("   Specgrab: Reading WAV (")) << out;
  EXPECT_TRUE(out.ends_with(" seconds).\n")) << out;
}
