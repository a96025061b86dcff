#include "songbake/resampler.h"

#include <algorithm>
#include <cmath>

#include "songbake/rounding.h"
#include "songbake/runsums.h"
#include "songbake/songbake.h"

namespace Songbake {

thread_local ResamplerState resampler;
thread_local FilterStats filterStats;

namespace {

const long double pi = 3.141592654L;
const long double ratioLimit = 8.0L;
const int mid = maxHalfLength;

using Table = TapTable;

// Counts the filters computed, so that the run sums know when theirs is gone.
thread_local uint64_t filterRun = 0;

int16_t getWord(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

void putWord(uint8_t* p, int v) {
  p[0] = uint8_t(v & 0xFF);
  p[1] = uint8_t((v >> 8) & 0xFF);
}

// The taps -len..len of H, scaled so that they sum to 1.
void normalise(const Table& h, int len, Table& t) {
  long double s = 0;
  for (int k = 1; k <= len; ++k) s = s + h[mid + k];
  long double c = 1.0L / (std::fabs(s) * 2 + std::fabs(h[mid]));
  t.fill(0);
  for (int k = 1; k <= len; ++k) t[mid + k] = t[mid - k] = h[mid + k] * c;
  t[mid] = h[mid] * c;
}

void computeFilter(uint32_t inRate, uint32_t outRate) {
  ResamplerState& s = resampler;
  ++filterRun;
  s.phase = 0;
  uint32_t g = gcdLong(inRate, outRate);
  s.M = inRate / g;
  s.L = outRate / g;
  int64_t full;
  long double w;
  const long double m = (long double)s.M, l = (long double)s.L;
  if (s.M > s.L) {
    full = int64_t(settings.filterFactor) * s.M;
    w = pi / ((m / l) * m);
  } else {
    full = int64_t(settings.filterFactor) * s.L;
    w = pi / ((l / m) * l);
  }
  s.fullLen = int(std::min<int64_t>(full, maxHalfLength));
  s.H.fill(0);
  s.H[mid] = 1.0L;
  for (int k = s.fullLen; k >= 1; --k) {
    long double kw = (long double)k * w;
    s.H[mid + k] = std::sin(kw) / kw;
  }
  normalise(s.H, s.fullLen, s.G);
}

// A table of taps held as two doubles each, whose sum in extended precision is
// the tap exactly (the low part takes the 11 bits the high part cannot hold);
// two doubles load much faster than one 80-bit real.
struct SplitTaps {
  std::array<double, 2 * maxHalfLength + 1> high, low;

  void from(const Table& t) {
    for (size_t j = 0; j < t.size(); ++j) {
      high[j] = double(t[j]);
      low[j] = double(t[j] - (long double)high[j]);
    }
  }
};

// One filtered output point, exactly as defined: the sum, tap by tap from
// -len to len in extended precision, of T[j] times the held input sample under
// tap j: the sample (pos + j) div L (truncated toward zero, so for negative
// pos + j the first run of taps is longer than L) of the samples x[0],
// x[step], x[2 step], ... Each held sample is looked up once for its run.
long double filterPoint(const int32_t* x, int step, int64_t pos, int len, const SplitTaps& t) {
  const int64_t L = resampler.L;
  long double acc = 0;
  int64_t k = -len;
  int64_t i = (pos + k) / L;
  int64_t runEnd = k + L - ((pos + k) % L) - 1;
  while (k <= len) {
    const long double held = x[step * i];  // a whole number: each product converts it exactly
    const int64_t e = std::min<int64_t>(len, runEnd);
    for (int64_t j = k; j <= e; ++j) {
      const long double tap = (long double)t.high[size_t(mid + j)] + (long double)t.low[size_t(mid + j)];
      acc = acc + tap * held;
    }
    k = e + 1;
    ++i;
    runEnd = e + L;
  }
  return acc;
}

// The run sums of the current filter for `len` taps, built again when the
// filter, the length or the sample width changes.
const int64_t longestHold = 4096;  // beyond this L the tables would grow too large
thread_local RunSums runSums;
thread_local struct {
  uint64_t run = 0;
  int len = -1;
  int width = 0;
} runSumsKey;

const RunSums& runSumsFor(const Table& taps, int len, int width) {
  if (runSumsKey.run != filterRun || runSumsKey.len != len || runSumsKey.width != width) {
    runSums.build(taps, len, resampler.L, width == 1 ? 128.0 : 32768.0);
    runSumsKey = {filterRun, len, width};
  }
  return runSums;
}

}  // namespace

uint32_t gcdLong(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  while (a != 0) {
    uint32_t r = b % a;
    b = a;
    a = r;
  }
  return b;
}

bool resampleBlock(bool recompute, int start, int end, int a, int b, PcmFormat in,
                   PcmFormat outFormat, uint8_t* data, std::vector<uint8_t>& out,
                   int32_t& lastIndex) {
  if ((long double)outFormat.rate / (long double)in.rate > ratioLimit) {
    errorCode = 57;
    return false;
  }
  int channels = in.channels;

  // Stereo to mono: the average of each pair, truncated toward zero.
  if (in.channels > outFormat.channels) {
    int i = start, j = start;
    if (in.bits == 8) {
      for (; end > i; i += 2, j += 1) data[j] = uint8_t((data[i] + data[i + 1]) / 2);
    } else {
      for (; end > i; i += 4, j += 2)
        putWord(data + j, (int(getWord(data + i)) + int(getWord(data + i + 2))) / 2);
    }
    end = j - 1;
    a = (a - start) / 2 + start;
    b = (b - start) / 2 + start;
    channels = 1;
  }

  // One value per sample, all whole numbers; a, b and end then count samples
  // from 0.
  thread_local std::vector<int32_t> x;
  if (in.bits == 8) {
    x.assign(size_t(std::max(0, end - start + 1)), 0);
    for (size_t k = 0; k < x.size(); ++k) x[k] = int(data[start + int(k)]) - 128;
    a -= start;
    b -= start;
    end -= start;
  } else {
    x.assign(size_t(std::max(1, (end - start) / 2 + 1)), 0);
    for (size_t k = 0; k < x.size(); ++k) x[k] = getWord(data + start + 2 * int(k));
    a = (a - start) / 2;
    b = (b - start) / 2;
    end = (end - start) / 2;
  }
  start = 0;

  if (recompute) computeFilter(in.rate, outFormat.rate);
  ResamplerState& s = resampler;

  // The taps for this call: fewer where the context is short.
  const int f = channels * in.bits / 8;
  int64_t len = std::min<int64_t>({s.fullLen, int64_t((a - start) / f) * s.L,
                                   int64_t((end - b) / f) * s.L});
  if (len < 0) len = 0;
  thread_local Table t;
  thread_local SplitTaps split;
  if (len < s.fullLen) {
    normalise(s.H, int(len), t);
    split.from(t);
  } else {
    split.from(s.G);
  }

  // The held and filtered points, every M-th one, each channel of a point in
  // turn. A point whose taps all lie on samples from the first on is taken
  // from the run sums where that surely rounds as the sum tap by tap does;
  // every other one is summed tap by tap.
  const int width = in.bits / 8;
  const int64_t lastOut = (channels == 1 ? int64_t(b - a + 1) : int64_t((b - a + 1) / 2)) * s.L - 1;
  const int64_t points = s.phase > lastOut ? 0 : (lastOut - s.phase) / s.M + 1;
  out.resize(size_t(points * channels * 4 + 4));
  size_t n = 0;
  // Stores a rounded sum, clipped. Clipping after rounding gives what
  // clipping the sum first gives (a sum between 127 and 127.5 rounds to 127
  // anyway, and so at every limit), so the stored value changes only where
  // the rounding does, at half-integers: the clip limits need no margin of
  // their own.
  auto store = [&](int64_t v) {
    if (width == 1) {
      out[n++] = uint8_t(std::clamp<int64_t>(v, -128, 127) + 128);
    } else {
      putWord(&out[n], int(std::clamp<int64_t>(v, -32768, 32767)));
      n += 2;
    }
  };
  const bool fast = filterStats.path == FilterPath::fast && s.L <= longestHold;
  int64_t point = 0, exactPoints = 0;
  auto exactPoint = [&](int64_t pos, int c) {
    store(roundEven(filterPoint(x.data() + a + c, channels, pos, int(len), split)));
    ++exactPoints;
  };
  for (; point < points && !(fast && s.phase + point * s.M >= len); ++point)
    for (int c = 0; c < channels; ++c) exactPoint(s.phase + point * s.M, c);
  if (point < points) {
    const RunSums& sums = runSumsFor(len < s.fullLen ? t : s.G, int(len), width);
    const double margin = sums.margin();
    RunSums::Place place = sums.placeOf(s.phase + point * s.M);
    for (; point < points; ++point, sums.next(place, s.M))
      for (int c = 0; c < channels; ++c) {
        int64_t v;
        if (roundsSurely(sums.point(x.data() + a + c, channels, place), margin, v)) store(v);
        else exactPoint(s.phase + point * s.M, c);
      }
  }
  filterStats.exactPoints += exactPoints;
  filterStats.fastPoints += points * channels - exactPoints;
  const int64_t pos = s.phase + points * s.M;
  s.phase = pos - lastOut - 1;
  int64_t last = int64_t(n) - 1;

  // Width change.
  if (in.bits == 8 && outFormat.bits == 16) {
    for (int64_t k = last; k >= 0; --k) {
      uint8_t u = out[size_t(k)];
      out[size_t(2 * k)] = 0;
      out[size_t(2 * k + 1)] = uint8_t(u ^ 0x80);
    }
    last = 2 * last + 1;
  } else if (in.bits == 16 && outFormat.bits == 8) {
    int64_t words = (last + 1) / 2;
    for (int64_t k = 0; k < words; ++k) out[size_t(k)] = uint8_t(out[size_t(2 * k + 1)] ^ 0x80);
    last = words - 1;
  }

  // Channels; 8-bit output of a single channel pair is kept to an even length.
  if (channels == 1 && outFormat.channels == 2) {
    const int w = outFormat.bits / 8;
    for (int64_t k = (last + 1) / w - 1; k >= 0; --k)
      for (int byte = w - 1; byte >= 0; --byte) {
        uint8_t v = out[size_t(k * w + byte)];
        out[size_t(2 * k * w + byte)] = v;
        out[size_t(2 * k * w + w + byte)] = v;
      }
    last = 2 * last + 1;
  } else if (outFormat.bits == 8 && last >= 0) {
    if (last % 2 == 0) --last;
    else out[size_t(last)] = out[size_t(last - 1)];
  }
  lastIndex = int32_t(last);
  return true;
}

}  // namespace Songbake
