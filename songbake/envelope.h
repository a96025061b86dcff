// The envelope of a sample: each segment scales the sample bytes by a factor,
// constant or ramped linearly over the segment.
#pragma once

#include <cstdint>

namespace Songbake {

// factor(pos) = from + (pos - origin) * (to - from) / span; a constant when
// from = to (span is then not used).
struct EnvelopeRamp {
  int from = 1;
  int to = 1;
  int64_t origin = 0;
  int64_t span = 1;

  bool identity() const { return from == 1 && to == 1; }
  long double factorAt(int64_t pos) const;
};

// Scales buffer bytes first..last, whose data positions start at blockStart,
// with the ramp's factor at each byte's data position. 16-bit data is scaled a
// word at a time at even data positions.
void applyEnvelope(uint8_t* buffer, int first, int last, int64_t blockStart, int bits,
                   const EnvelopeRamp& ramp);

}  // namespace Songbake
