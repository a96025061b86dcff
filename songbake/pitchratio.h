// Pitch ratios of Pythagorean tuning: for a key difference d in semitones, the
// output length q and input length p of a note block and their exact ratio r.
#pragma once

#include <cstdint>

namespace Songbake {

struct PitchRatio {
  int64_t q = 1;
  int64_t p = 1;
  long double r = 1;  // the exact q/p before any approximation
};

// The ratio for a key difference d. More than an octave away, terms above 128
// are approximated to a fraction over 128 while r stays exact; far up the
// approximation reaches q = 0, far down p = 0.
PitchRatio pitchRatio(int d);

}  // namespace Songbake
