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

// Down to a multiple of the output's block align (the remainder keeps the sign
// of x); a negative result becomes 0.
inline int64_t alignFrame(int64_t x) {
  int64_t a = x - x % format.blockAlign;
  return a < 0 ? 0 : a;
}

}  // namespace Songbake
