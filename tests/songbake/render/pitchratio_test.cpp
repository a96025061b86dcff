#include <gtest/gtest.h>

#include "songbake/pitchratio.h"

using namespace Songbake;

TEST(PitchRatio, PythagoreanFractionsAndTheirApproximations) {
  struct Case {
    int d;
    int64_t q, p;
    long double r;
  };
  const Case cases[] = {
      {0, 1, 1, 1.0L},
      {7, 2, 3, 2.0L / 3},
      {-5, 4, 3, 4.0L / 3},  // d mod 12 keeps the sign of d
      {-11, 243, 128, 243.0L / 128},
      {1, 2048, 2187, 2048.0L / 2187},  // terms above 128 stay within the octave
      {12, 1, 2, 0.5L},
      {19, 1, 3, 1.0L / 3},
      {13, 15, 32, 1024.0L / 2187},  // approximated, r stays exact
      {-13, 32, 15, 2187.0L / 1024},
      {-36, 8, 1, 8.0L},
      {95, 1, 128, 1.0L / 243},
      {96, 0, 1, 1.0L / 256},  // eight octaves up: q rounds to 0
      {253, 0, 1, 1.0L / (2187 * 1024)},  // octave doublings beyond 32 bits
      {-253, 1, 0, 2187.0L * 1024},       // far down: p rounds to 0
  };
  for (const Case& c : cases) {
    PitchRatio pr = pitchRatio(c.d);
    EXPECT_EQ(pr.q, c.q) << c.d;
    EXPECT_EQ(pr.p, c.p) << c.d;
    EXPECT_EQ(pr.r, c.r) << c.d;
  }
}
