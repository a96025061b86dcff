// The polyphase resampler: converts a piece of sample data from one format to
// another (rate, 8 or 16 bits, 1 or 2 channels). The rate change holds the input
// at L times its rate, filters it with a sinc table and takes every M-th point,
// L/M being the reduced ratio of output to input rate. The filter phase carries
// from one call to the next, so consecutive pieces join without a seam.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Songbake {

struct PcmFormat {
  int channels = 1;
  int bits = 8;
  uint32_t rate = 44100;  // for a pitch change, a term of the pitch ratio
};

const int maxHalfLength = 512;

// A filter table, tap k at index k + maxHalfLength.
using TapTable = std::array<long double, 2 * maxHalfLength + 1>;

// The filter of the current conversion run and its phase.
struct ResamplerState {
  int64_t M = 1;
  int64_t L = 1;
  int fullLen = 0;
  int64_t phase = 0;
  std::array<long double, 2 * maxHalfLength + 1> H{};  // index k + maxHalfLength
  std::array<long double, 2 * maxHalfLength + 1> G{};
};

// Each thread has its own: note blocks are built on several at once.
extern thread_local ResamplerState resampler;

// How resampleBlock sums its filtered points; both ways give the same bytes.
// `fast` takes the run sums ahead (songbake/runsums.h) wherever their value
// surely rounds as the tap-by-tap sum does, `exact` always sums tap by tap.
// The counts of points summed each way are there for the tests.
enum class FilterPath { fast, exact };
struct FilterStats {
  FilterPath path = FilterPath::fast;
  int64_t fastPoints = 0;
  int64_t exactPoints = 0;
};
extern thread_local FilterStats filterStats;

// Greatest common divisor by Euclid's algorithm; gcdLong(0, b) is b.
uint32_t gcdLong(uint32_t a, uint32_t b);

// Converts the bytes data[start..end] (indices may be negative when the caller
// has a margin in front of index 0), of which a..b are output and the rest is
// context for the filter, into `out` from index 0; lastIndex is the index of the
// last byte written. `recompute` starts a new run: a new filter, phase 0.
// Stereo-to-mono input is mixed down in place in `data`. Sets error 57 and
// returns false when the output rate is above eight times the input rate.
bool resampleBlock(bool recompute, int start, int end, int a, int b, PcmFormat in,
                   PcmFormat outFormat, uint8_t* data, std::vector<uint8_t>& out,
                   int32_t& lastIndex);

}  // namespace Songbake
