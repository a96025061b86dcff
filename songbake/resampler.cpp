#include "songbake/resampler.h"

#include <algorithm>
#include <cmath>

#include "songbake/rounding.h"
#include "songbake/songbake.h"

namespace Songbake {

ResamplerState resampler;

namespace {

const long double pi = 3.141592654L;
const long double ratioLimit = 8.0L;
const int mid = maxHalfLength;

using Table = std::array<long double, 2 * maxHalfLength + 1>;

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

// One filtered output point: the held input X[base + step * i] (i = the input
// sample of each held point) under the taps T[-len..len] around pos.
long double filterPoint(const std::vector<long double>& x, int64_t base, int step,
                        int64_t pos, int len, const Table& t) {
  const int64_t L = resampler.L;
  long double acc = 0;
  int64_t k = -len;
  int64_t i = (pos + k) / L;
  int64_t r = L - ((pos + k) % L) - 1;
  do {
    long double v = x[size_t(base + step * i)];
    if (k + r > len) r = len - k;
    for (int64_t j = k; j <= k + r; ++j) acc = acc + t[size_t(mid + j)] * v;
    k = k + r + 1;
    ++i;
    r = L - 1;
  } while (k <= len);
  return acc;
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

  // To reals, one per sample; a, b and end then count samples from 0.
  static std::vector<long double> x;
  if (in.bits == 8) {
    x.assign(size_t(std::max(0, end - start + 1)), 0);
    for (size_t k = 0; k < x.size(); ++k) x[k] = (long double)(int(data[start + int(k)]) - 128);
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
  static Table t;
  const Table* taps = &s.G;
  if (len < s.fullLen) {
    normalise(s.H, int(len), t);
    taps = &t;
  }

  // The held and filtered points, every M-th one.
  const int width = in.bits / 8;
  const int64_t lastOut = (channels == 1 ? int64_t(b - a + 1) : int64_t((b - a + 1) / 2)) * s.L - 1;
  const int64_t points = s.phase > lastOut ? 0 : (lastOut - s.phase) / s.M + 1;
  out.resize(size_t(points * channels * 4 + 4));
  int64_t pos = s.phase;
  size_t n = 0;
  for (int64_t p = 0; p < points; ++p, pos += s.M) {
    for (int c = 0; c < channels; ++c) {
      long double acc = filterPoint(x, a + c, channels, pos, int(len), *taps);
      if (width == 1) {
        out[n++] = acc > 127 ? 255 : acc < -128 ? 0 : uint8_t(roundEven(acc) + 128);
      } else {
        putWord(&out[n], acc > 32767 ? 32767 : acc < -32768 ? -32768 : int(roundEven(acc)));
        n += 2;
      }
    }
  }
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
