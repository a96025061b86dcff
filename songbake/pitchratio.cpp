#include "songbake/pitchratio.h"

#include <numeric>

#include "songbake/rounding.h"

namespace Songbake {

namespace {

struct Fraction {
  int64_t q, p;
};

// By d mod 12 (the remainder with the sign of d) from 0 to 11; a negative
// remainder takes the inverse fraction.
const Fraction fractions[12] = {{1, 1},     {2048, 2187}, {8, 9},     {27, 32},
                                {64, 81},   {3, 4},       {512, 729}, {2, 3},
                                {81, 128},  {16, 27},     {9, 16},    {128, 243}};

// Octave shifts can take the terms beyond 32 bits before they are reduced.
void reduce(int64_t& q, int64_t& p) {
  int64_t g = std::gcd(q, p);
  if (g > 1) {
    q /= g;
    p /= g;
  }
}

}  // namespace

PitchRatio pitchRatio(int d) {
  const int m = d % 12;
  Fraction f = m >= 0 ? fractions[m] : Fraction{fractions[-m].p, fractions[-m].q};
  PitchRatio pr{f.q, f.p, 0};
  if (d > 11) {
    for (int n = d / 12; n > 0; --n) pr.p *= 2;
    reduce(pr.q, pr.p);
    pr.r = (long double)pr.q / (long double)pr.p;
    if (pr.p > 128) {
      pr.q = roundEven(pr.r * 128.0L);
      pr.p = 128;
      reduce(pr.q, pr.p);
    }
  } else if (d < -11) {
    for (int n = -d / 12; n > 0; --n) pr.q *= 2;
    reduce(pr.q, pr.p);
    pr.r = (long double)pr.q / (long double)pr.p;
    if (pr.q > 128) {
      pr.p = roundEven(128.0L / pr.r);
      pr.q = 128;
      reduce(pr.q, pr.p);
    }
  } else {
    pr.r = (long double)pr.q / (long double)pr.p;
  }
  return pr;
}

}  // namespace Songbake
