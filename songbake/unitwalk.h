// The running sum of a stepping walk without vibrato, in whole numbers.
//
// Stepping, each output frame adds the rate r to the rest of the running sum
// (in [0, 1)) in extended precision, and the whole frames of the sum move the
// note on: sum = rest + r, rounded to the 64-bit significand, then the whole
// part taken off, which is exact. Where r lies in [1/2, 2) and the rest is a
// whole number of units u = 2^-64, the sum lies in [1/2, 3) and its rounding
// is known: below 1 the grid of the binade is u itself, so the sum is exact;
// from 1 up it is 2u, from 2 up 4u, ties going to the even significand. The
// same sums in 64-bit whole numbers of u, rounded to those grids, are then
// the FPU's to the last bit, and the rest stays a whole number of units. They
// take a few integer operations a frame, where the extended sum waits for two
// dependent additions.
#pragma once

#include <cmath>
#include <cstdint>

namespace Songbake {

class UnitWalk {
 public:
  // Whether the walk of `rest` and `rate` can be made in units.
  static bool fits(long double rest, long double rate) {
    if (!(rate >= 0.5L && rate < 2.0L) || !(rest >= 0 && rest < 1)) return false;
    const long double units = std::ldexp(rest, 64);
    return units == std::floor(units);
  }

  // A walk that fits.
  UnitWalk(long double rest, long double rate)
      : rest_(uint64_t(std::ldexp(rest, 64))),
        high_(rate >= 1.0L),
        rate_(uint64_t(std::ldexp(high_ ? rate - 1.0L : rate, 64))) {}

  // One frame's step: the whole frames it moves the note on (0 to 3).
  [[gnu::always_inline]] int step() {
    uint64_t t = 0;
    const bool carry = __builtin_add_overflow(rest_, rate_, &t);
    int whole = 0;
    if (!high_) {
      // rest + r < 2: below 1 exact, else t is the sum less 1.
      if (!carry) {
        rest_ = t;
        return 0;
      }
      whole = 1 + toGrid(t, 1);
    } else if (!carry) {
      whole = 1 + toGrid(t, 1);  // the sum lies in [1, 2), t is it less 1
    } else {
      whole = 2 + toGrid(t, 2);  // in [2, 3), t is it less 2
    }
    rest_ = t;
    return whole;
  }

  // The rest of the running sum, as the extended real it stands for.
  long double rest() const { return std::ldexp((long double)rest_, -64); }

 private:
  // Rounds t to a multiple of 2^bits, ties to the multiple whose next bit is
  // 0 (the even significand); returns 1 where that carries into the next
  // whole frame, t then 0.
  [[gnu::always_inline]] static int toGrid(uint64_t& t, int bits) {
    const uint64_t step = uint64_t(1) << bits, low = t & (step - 1), half = step >> 1;
    if (low == 0) return 0;
    uint64_t down = t - low;
    const bool up = low > half || (low == half && (down & step) != 0);
    if (!up) {
      t = down;
      return 0;
    }
    if (down > UINT64_MAX - step) {
      t = 0;
      return 1;
    }
    t = down + step;
    return 0;
  }

  uint64_t rest_;
  bool high_;      // the rate is 1 or more: rate_ holds r - 1
  uint64_t rate_;  // in units
};

}  // namespace Songbake
