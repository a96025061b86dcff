#include "songbake/envelope.h"

#include "songbake/rounding.h"

namespace Songbake {

long double EnvelopeRamp::factorAt(int64_t pos) const {
  if (from == to) return (long double)from;
  return (long double)from + (long double)((pos - origin) * (to - from)) / (long double)span;
}

void applyEnvelope(uint8_t* buffer, int first, int last, int64_t blockStart, int bits,
                   const EnvelopeRamp& ramp) {
  if (ramp.identity()) return;
  for (int i = first; i <= last; ++i) {
    const int64_t pos = blockStart + i;
    if (bits == 8) {
      long double v = ramp.factorAt(pos) * (long double)(int(buffer[i]) - 128);
      buffer[i] = v > 127 ? 255 : v < -128 ? 0 : uint8_t(roundEven(v) + 128);
    } else if (pos % 2 == 0) {
      int16_t word = int16_t(uint16_t(buffer[i] | (buffer[i + 1] << 8)));
      long double v = ramp.factorAt(pos) * (long double)word;
      int w = v > 32767 ? 32767 : v < -32768 ? -32768 : int(roundEven(v));
      buffer[i] = uint8_t(w & 0xFF);
      buffer[i + 1] = uint8_t((w >> 8) & 0xFF);
    }
  }
}

}  // namespace Songbake
