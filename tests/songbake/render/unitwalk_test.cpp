#include "songbake/unitwalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Songbake::UnitWalk;

namespace {

// The walk as the mixer takes it in extended precision: the sum rounded to
// its significand, its whole part taken off.
int extendedStep(long double& rest, long double rate) {
  const long double sum = rest + rate;
  const int whole = int(std::floor(sum));
  rest = sum - (long double)whole;
  return whole;
}

// A rate whose last significand bits are chosen, so that ties come often.
long double rateWithLowBits(long double near, uint64_t low, int bits) {
  int e = 0;
  const long double m = std::frexp(near, &e);  // m in [1/2, 1)
  uint64_t s = uint64_t(std::ldexp(m, 64));
  s = (s & ~((uint64_t(1) << bits) - 1)) | low;
  return std::ldexp((long double)s, e - 64);
}

}  // namespace

// Every step of the walk in units, and the rest it leaves, is the extended
// sum's own: across both rate ranges, for rates whose low bits make every
// rounding a tie or none, and up to the sums that round to the next whole.
TEST(UnitWalk, StepsAsTheExtendedSumDoes) {
  std::mt19937_64 random(7);
  struct Case {
    long double near;
    uint64_t low;
    int bits;
  };
  const Case cases[] = {{0.5L, 1, 1},   {0.7L, 1, 1},     {0.98L, 3, 2},  {0.999999L, 1, 1},
                        {1.0L, 0, 0},   {1.0L, 2, 2},     {1.3L, 2, 3},   {1.5L, 6, 3},
                        {1.99999L, 2, 2}, {0.9L, 0, 0},   {1.7L, 4, 3},   {0.5L, 0, 0}};
  int64_t frames = 0;
  for (const Case& c : cases)
    for (int walk = 0; walk < 40; ++walk) {
      const long double rate =
          rateWithLowBits(c.near * (1 + 1e-6L * (walk % 7)), c.low, c.bits);
      if (!(rate >= 0.5L && rate < 2.0L)) continue;
      // A rest of whole units: random, or just below 1.
      long double rest = walk % 5 == 0 ? 1.0L - std::ldexp(1.0L, -64 + walk % 3)
                                       : std::ldexp((long double)(random() >> 1), -63);
      ASSERT_TRUE(UnitWalk::fits(rest, rate)) << double(rest) << " " << double(rate);
      UnitWalk units(rest, rate);
      for (int k = 0; k < 2000; ++k, ++frames) {
        const int whole = extendedStep(rest, rate);
        ASSERT_EQ(units.step(), whole) << "rate " << double(rate) << " step " << k;
        ASSERT_EQ(units.rest(), rest) << "rate " << double(rate) << " step " << k;
      }
    }
  EXPECT_GT(frames, 500000);
}

TEST(UnitWalk, FitsOnlyRatesAndRestsItCanTake) {
  EXPECT_TRUE(UnitWalk::fits(0, 1));
  EXPECT_TRUE(UnitWalk::fits(0.25L, 0.5L));
  EXPECT_FALSE(UnitWalk::fits(0, 0.49L));    // the sum may lie below 1/2
  EXPECT_FALSE(UnitWalk::fits(0, 2.0L));     // or reach 3
  EXPECT_FALSE(UnitWalk::fits(std::ldexp(1.0L, -65), 1));  // a rest finer than a unit
  EXPECT_FALSE(UnitWalk::fits(1.0L, 1));
  EXPECT_FALSE(UnitWalk::fits(-0.5L, 1));
}
