// Rounding of the render's reals to whole bytes and frames.
#pragma once

#include <cmath>
#include <cstdint>

#include "songbake/songbake.h"

namespace Songbake {

// Round to the nearest integer, ties to even: the FPU's own rounding in its
// default mode, as std::nearbyint gives it but without saving and restoring
// the floating-point environment on every call.
inline int64_t roundEven(long double x) { return std::llrint(x); }

// Rounds v to the nearest integer n, ties to even, where v stands for a real
// y known only to lie within `margin` of it (far below 0.5); returns whether n
// is surely the rounding of y as well. It is when no half-integer lies within
// the margin of v, for then none lies between v and y. The distance v - n is
// exact: n is the integer nearest v.
inline bool roundsSurely(double v, double margin, int64_t& n) {
  n = std::llrint(v);
  return std::fabs(v - double(n)) < 0.5 - margin;
}

// Down to a multiple of the output's block align (the remainder keeps the sign
// of x); a negative result becomes 0.
inline int64_t alignFrame(int64_t x) {
  int64_t a = x - x % format.blockAlign;
  return a < 0 ? 0 : a;
}

}  // namespace Songbake
