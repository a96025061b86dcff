#include "songbake/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <immintrin.h>

#include "songbake/instrumentline.h"
#include "songbake/noteblock.h"
#include "songbake/notestate.h"
#include "songbake/outputfile.h"
#include "songbake/rounding.h"
#include "songbake/sampleloader.h"
#include "songbake/songbake.h"
#include "songbake/unitwalk.h"
#include "songbake/xmsblocks.h"

namespace Songbake {

namespace {

const int pieceBytes = 4096;

// Reads 4096 bytes of the note block from `pos`; what lies beyond the block
// reads as the zero level.
bool readNotePiece(int64_t pos, uint8_t* piece) {
  int64_t available = std::max<int64_t>(0, int64_t(xmsBlocks.noteSize) - pos);
  uint32_t n = uint32_t(std::min<int64_t>(pieceBytes, available)) & ~1u;
  std::fill(piece + n, piece + pieceBytes, format.zeroLevel);
  return n == 0 || copyFromBlock(xmsBlocks.noteHandle, uint32_t(pos), piece, n);
}

// cos(v x vibratoStep) for the vibrato phases v, counted in frames of
// `frame` bytes. Every note's vibrato starts at phase 0, so the values of one
// instrument are computed once and kept.
class VibratoCosines {
 public:
  // Computes the kept values for the phases below `until`, for this step and
  // frame size.
  template <int frame>
  void prepare(int64_t until, long double vibratoStep) {
    if (vibratoStep != step_ || frame != frame_) {
      step_ = vibratoStep;
      frame_ = frame;
      values_.clear();
    }
    const int64_t k = std::min(kept, until / frame + 1);
    while (int64_t(values_.size()) < k) values_.push_back(cosAt(int64_t(values_.size()) * frame));
  }

  // The value at phase v, after prepare() for a phase beyond it.
  template <int frame>
  long double at(int64_t v) const {
    const int64_t k = v / frame;
    if (v < 0 || v % frame != 0 || k >= int64_t(values_.size())) return cosAt(v);
    return values_[size_t(k)];
  }

 private:
  static constexpr int64_t kept = 1 << 20;
  long double cosAt(int64_t v) const { return std::cos((long double)v * step_); }
  long double step_ = 0;
  int frame_ = 0;
  std::vector<long double> values_;
};

VibratoCosines vibratoCosines;

// A scaled note sample as a whole number, held within a range that no sum of
// two samples can leave unclipped. Where the gains are known to keep every
// product within that range (`bounded`), the checks are left out.
template <bool bounded>
inline int64_t scaledSample(long double x) {
  if constexpr (!bounded) {
    if (std::isnan(x)) return 0;
    x = std::clamp(x, -1.0e6L, 1.0e6L);
  }
  return roundEven(x);
}

// Trunc of a real of at least 1 (and far below 2^62): rounded to the nearest
// whole number, one less where that lies above it. The same value as
// std::trunc, without switching the FPU's rounding mode.
inline int64_t wholePart(long double x) {
  const int64_t n = roundEven(x);
  return (long double)n > x ? n - 1 : n;
}

// The walk of one call through the output record and the note piece.
struct Walk {
  int64_t j = 0;    // index in the note piece
  int64_t lim = 0;  // last index that belongs to the note
  int off = 0;      // offset in the output record
  int64_t done = 0;
  int64_t count = 0;
  int64_t i = 0;  // release counter
  long double relStep = 0;
  long double frac = 0;
  int64_t v = 0;  // vibrato phase
};

struct Gains {
  long double left, right, bendRatio, depth, vibratoStep;
  double leftNear, rightNear;  // the gains rounded to doubles
};

// The release fade of a frame, 1 - i x relStep, as the extended reals define
// it and as a double near it.
struct Fade {
  int64_t i;
  long double relStep;
  double near;
  long double exact() const { return 1 - (long double)i * relStep; }
};

// How far a scaled sample in double precision and the same in extended
// precision may lie apart, for the gains of the bounded paths. Let y = s g
// (1 - i relStep) be the exact real of the sample s, the extended gain g and
// release step. The extended product rounds i relStep, the fade and two
// products, each by at most u = 2^-64 relatively, the fade absolutely as it
// lies in 0..1: within 5 u |s g| of y. The double one rounds the gain, the
// step, i relStep, the fade and two products by at most v = 2^-53: within
// 7 v |s g| of y. With |s| <= 32768 and |g| <= 30, |s g| < 2^20, so the two
// lie within 2^20 x 8 v = 2^-30 of each other; the margin doubles that for the
// products of the errors left out. A product farther from a half than that
// rounds alike both ways; the others are formed again in extended precision.
const double scaledMargin = 0x1p-29;

template <bool released, bool bounded>
inline int64_t scaled(int sample, long double gain, double gainNear, const Fade& fade) {
  if constexpr (bounded) {
    double near = double(sample) * gainNear;
    if constexpr (released) near = near * fade.near;
    int64_t n;
    if (roundsSurely(near, scaledMargin, n)) return n;
  }
  long double x = (long double)sample * gain;
  if constexpr (released) x = x * fade.exact();
  return scaledSample<bounded>(x);
}

template <int bits, bool released, bool bounded>
inline void mixSample(const uint8_t* from, uint8_t* to, long double gain, double gainNear,
                      const Fade& fade) {
  if constexpr (bits == 8) {
    const int64_t s = scaled<released, bounded>(int(from[0]) - 128, gain, gainNear, fade);
    to[0] = uint8_t(std::clamp<int64_t>(int64_t(to[0]) + s, 0, 255));
  } else {
    const int sample = int16_t(uint16_t(from[0] | (from[1] << 8)));
    const int64_t s = scaled<released, bounded>(sample, gain, gainNear, fade);
    const int64_t sum = int64_t(int16_t(uint16_t(to[0] | (to[1] << 8)))) + s;
    const int v = int(std::clamp<int64_t>(sum, -32768, 32767));
    to[0] = uint8_t(v & 0xFF);
    to[1] = uint8_t((v >> 8) & 0xFF);
  }
}

template <int bits, int channels, bool released, bool bounded>
inline void mixFrame(const uint8_t* from, uint8_t* to, const Gains& g, const Fade& fade) {
  mixSample<bits, released, bounded>(from, to, g.left, g.leftNear, fade);
  if constexpr (channels == 2)
    mixSample<bits, released, bounded>(from + bits / 8, to + bits / 8, g.right, g.rightNear, fade);
}

// Adds eight 32-bit scaled samples to the eight output samples at `to`; the
// sums saturate on packing, which is the clipping.
template <int bits>
inline void addSaturated(uint8_t* to, __m128i low, __m128i high) {
  if constexpr (bits == 16) {
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
    low = _mm_add_epi32(low, _mm_srai_epi32(_mm_unpacklo_epi16(o, o), 16));
    high = _mm_add_epi32(high, _mm_srai_epi32(_mm_unpackhi_epi16(o, o), 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packs_epi32(low, high));
  } else {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(to));
    const __m128i o = _mm_unpacklo_epi8(bytes, zero);
    low = _mm_add_epi32(low, _mm_unpacklo_epi16(o, zero));
    high = _mm_add_epi32(high, _mm_unpackhi_epi16(o, zero));
    const __m128i sums = _mm_packs_epi32(low, high);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(sums, sums));
  }
}

// Eight samples at once, two to an SSE2 register, for the bounded paths at a
// plain rate. Each product is formed in double exactly as mixSample forms it,
// the same operations in the same order, and rounded by the conversion to
// 32 bits, which rounds ties to even in the default mode as llrint does; so
// the same margin holds.
template <int bits, int channels, bool released>
class EightSamples {
 public:
  static constexpr int frames = 8 / channels;

  EightSamples(const Gains& g, double relStepNear)
      : gains_(channels == 2 ? _mm_set_pd(g.rightNear, g.leftNear) : _mm_set1_pd(g.leftNear)),
        relStep_(_mm_set1_pd(relStepNear)) {
    constexpr int blockAlign = channels * bits / 8;
    for (int r = 0; r < 4; ++r) {
      // The frames of the register's two samples, counted from the first.
      const int low = channels == 2 ? r : 2 * r, high = channels == 2 ? r : 2 * r + 1;
      laneOffsets_[r] = _mm_set_pd(double(high * blockAlign), double(low * blockAlign));
    }
  }

  // Mixes the eight samples at `from` into `to`, the first frame at release
  // counter i; writes nothing and returns false where a product lies within
  // the margin of a half.
  bool mix(const uint8_t* from, uint8_t* to, int64_t i) const {
    __m128i low, high;
    loadSamples(from, low, high);
    const __m128d first = _mm_set1_pd(double(i));
    __m128d doubtful = _mm_setzero_pd();
    const __m128i n01 = rounded(low, 0, first, doubtful);
    const __m128i n23 = rounded(_mm_unpackhi_epi64(low, low), 1, first, doubtful);
    const __m128i n45 = rounded(high, 2, first, doubtful);
    const __m128i n67 = rounded(_mm_unpackhi_epi64(high, high), 3, first, doubtful);
    if (_mm_movemask_pd(doubtful) != 0) return false;
    addSaturated<bits>(to, _mm_unpacklo_epi64(n01, n23), _mm_unpacklo_epi64(n45, n67));
    return true;
  }

 private:
  // The eight samples as two registers of four 32-bit values.
  static void loadSamples(const uint8_t* from, __m128i& low, __m128i& high) {
    __m128i s;
    if constexpr (bits == 16) {
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    } else {
      const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
      s = _mm_sub_epi16(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()), _mm_set1_epi16(128));
    }
    low = _mm_srai_epi32(_mm_unpacklo_epi16(s, s), 16);
    high = _mm_srai_epi32(_mm_unpackhi_epi16(s, s), 16);
  }

  // The scaled samples of the two low values of `s`, register r of the eight,
  // as two 32-bit values; marks in `doubtful` those that may round otherwise.
  __m128i rounded(__m128i s, int r, __m128d first, __m128d& doubtful) const {
    __m128d x = _mm_mul_pd(_mm_cvtepi32_pd(s), gains_);
    if constexpr (released) {
      const __m128d i = _mm_add_pd(first, laneOffsets_[r]);
      x = _mm_mul_pd(x, _mm_sub_pd(_mm_set1_pd(1.0), _mm_mul_pd(i, relStep_)));
    }
    const __m128i n = _mm_cvtpd_epi32(x);
    const __m128d off = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(x, _mm_cvtepi32_pd(n)));
    doubtful = _mm_or_pd(doubtful, _mm_cmpnlt_pd(off, _mm_set1_pd(0.5 - scaledMargin)));
    return n;
  }

  __m128d gains_, relStep_;
  __m128d laneOffsets_[4];
};

// The same eight samples four to an AVX2 register, for processors that have
// it: the same products in the same order, the same conversion and margin, so
// that it mixes byte for byte what EightSamples mixes. Its members are built
// for AVX2 and are only called from the mixer's AVX2 paths.
template <int bits, int channels, bool released>
class WideSamples {
 public:
  static constexpr int frames = 8 / channels;

  [[gnu::target("avx2")]] WideSamples(const Gains& g, double relStepNear)
      : gains_(channels == 2 ? _mm256_set_pd(g.rightNear, g.leftNear, g.rightNear, g.leftNear)
                             : _mm256_set1_pd(g.leftNear)),
        relStep_(_mm256_set1_pd(relStepNear)) {
    constexpr int blockAlign = channels * bits / 8;
    for (int r = 0; r < 2; ++r) {
      // The frames of the register's four samples, counted from the first.
      double at[4];
      for (int k = 0; k < 4; ++k)
        at[k] = double((channels == 2 ? (4 * r + k) / 2 : 4 * r + k) * blockAlign);
      laneOffsets_[r] = _mm256_set_pd(at[3], at[2], at[1], at[0]);
    }
  }

  [[gnu::target("avx2")]] bool mix(const uint8_t* from, uint8_t* to, int64_t i) const {
    __m256i s;
    if constexpr (bits == 16) {
      s = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    } else {
      const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
      s = _mm256_sub_epi32(_mm256_cvtepu8_epi32(bytes), _mm256_set1_epi32(128));
    }
    const __m256d first = _mm256_set1_pd(double(i));
    __m256d doubtful = _mm256_setzero_pd();
    const __m128i low = rounded(_mm256_castsi256_si128(s), 0, first, doubtful);
    const __m128i high = rounded(_mm256_extracti128_si256(s, 1), 1, first, doubtful);
    if (_mm256_movemask_pd(doubtful) != 0) return false;
    addSaturated<bits>(to, low, high);
    return true;
  }

 private:
  [[gnu::target("avx2")]] __m128i rounded(__m128i s, int r, __m256d first,
                                          __m256d& doubtful) const {
    __m256d x = _mm256_mul_pd(_mm256_cvtepi32_pd(s), gains_);
    if constexpr (released) {
      const __m256d i = _mm256_add_pd(first, laneOffsets_[r]);
      x = _mm256_mul_pd(x, _mm256_sub_pd(_mm256_set1_pd(1.0), _mm256_mul_pd(i, relStep_)));
    }
    const __m128i n = _mm256_cvtpd_epi32(x);
    const __m256d off =
        _mm256_andnot_pd(_mm256_set1_pd(-0.0), _mm256_sub_pd(x, _mm256_cvtepi32_pd(n)));
    doubtful = _mm256_or_pd(
        doubtful, _mm256_cmp_pd(off, _mm256_set1_pd(0.5 - scaledMargin), _CMP_NLT_UQ));
    return n;
  }

  __m256d gains_, relStep_;
  __m256d laneOffsets_[2];
};

// How many frames from the walk's place fit the record and the count, with
// the release counter still below the count.
template <int blockAlign, bool released>
int64_t framesLeft(const Walk& w) {
  int64_t n = (recordSize - w.off + blockAlign - 1) / blockAlign;
  n = std::min<int64_t>(n, (w.count - w.done + blockAlign - 1) / blockAlign);
  if constexpr (released) n = std::min<int64_t>(n, (w.count - w.i + blockAlign - 1) / blockAlign);
  return std::max<int64_t>(n, 0);
}

// How many frames from the walk's place the plain rate mixes in one go: each
// of them within the note as well.
template <int blockAlign, bool released>
int64_t plainFrames(const Walk& w) {
  if (w.j > w.lim) return 0;
  return std::min<int64_t>((w.lim - w.j) / blockAlign + 1, framesLeft<blockAlign, released>(w));
}

// The mixer's paths are built twice: with EightSamples, and for processors
// with AVX2 with WideSamples. The parts that a kernel runs in are always
// inlined into each path, so that the wide kernel is built into the AVX2
// paths only.

// Mixes the eight samples at `from` into `to`, the first frame at release
// counter i; where the kernel doubts a product, frame by frame in extended
// precision.
template <int bits, int channels, bool released, class Lanes>
[[gnu::always_inline]] inline void mixGroup(const Lanes& lanes, const uint8_t* from, uint8_t* to,
                                            int64_t i, const Gains& g, long double relStep,
                                            double relStepNear) {
  constexpr int blockAlign = channels * bits / 8;
  if (lanes.mix(from, to, i)) return;
  for (int f = 0; f < Lanes::frames; ++f) {
    const int64_t at = i + int64_t(f) * blockAlign;
    const Fade fade{at, relStep, released ? 1.0 - double(at) * relStepNear : 1.0};
    mixFrame<bits, channels, released, true>(from + f * blockAlign, to + f * blockAlign, g, fade);
  }
}

// The bounded frames at a plain rate, eight samples at a time; the frames that
// do not fill eight samples are left to the walk.
template <int bits, int channels, bool released, class Lanes>
[[gnu::always_inline]] inline void mixPlainFrames(Walk& w, const uint8_t* piece, uint8_t* record,
                                                  const Gains& g) {
  constexpr int blockAlign = channels * bits / 8;
  const double relStepNear = double(w.relStep);
  const Lanes lanes(g, relStepNear);
  const int64_t groups = plainFrames<blockAlign, released>(w) / Lanes::frames;
  constexpr int64_t step = int64_t(Lanes::frames) * blockAlign;
  const uint8_t* from = piece + w.j;
  uint8_t* to = record + w.off;
  int64_t i = w.i;
  for (int64_t k = 0; k < groups; ++k, from += step, to += step, i += step)
    mixGroup<bits, channels, released>(lanes, from, to, i, g, w.relStep, relStepNear);
  const int64_t bytes = groups * step;
  w.j += bytes;
  w.off += int(bytes);
  w.done += bytes;
  if constexpr (released) w.i += bytes;
}

// Moves the note position `j` on by the whole frames of the running sum of the
// rates, and keeps the rest of the sum in `frac`.
template <int blockAlign>
inline void takeWholeFrames(long double sum, long double& frac, int64_t& j) {
  if (sum >= 1.0L) {
    const int64_t whole = sum < 2.0L ? 1 : wholePart(sum);
    j += blockAlign * whole;
    sum = sum - (long double)whole;
  }
  frac = sum;
}

// Moves the walk on by one output frame: at a plain rate one frame of the
// note; stepping, by the whole frames of the running sum of the rates.
template <int blockAlign, bool released, bool stepping>
inline void stepOn(Walk& w, const Gains& g) {
  w.off += blockAlign;
  w.done += blockAlign;
  if (released && w.i < w.count) w.i += blockAlign;
  if constexpr (!stepping) {
    w.j += blockAlign;
  } else {
    // Without modulation the vibrato term is cos x 0, which adds nothing.
    if (g.depth != 0)
      takeWholeFrames<blockAlign>(
          w.frac + g.bendRatio + vibratoCosines.at<blockAlign>(w.v) * g.depth, w.frac, w.j);
    else
      takeWholeFrames<blockAlign>(w.frac + g.bendRatio, w.frac, w.j);
    w.v += blockAlign;
  }
}

// The walk of up to `most` output frames at a stepping rate, as stepOn takes
// it, held within the note: stores the note byte each frame plays in `plays`
// and returns how many frames it took. It moves only the walk's note position
// and running sum, held apart from the walk so that they stay in registers.
template <int blockAlign>
int walkStretch(Walk& w, const Gains& g, int most, int32_t* plays) {
  const long double bend = g.bendRatio;
  long double frac = w.frac;
  int64_t j = w.j;
  const int64_t lim = w.lim;
  int n = 0;
  if (g.depth != 0) {
    const long double depth = g.depth;
    for (int64_t v = w.v; n < most && j <= lim; ++n, v += blockAlign) {
      plays[n] = int32_t(j);
      takeWholeFrames<blockAlign>(frac + bend + vibratoCosines.at<blockAlign>(v) * depth, frac, j);
    }
  } else if (UnitWalk::fits(frac, bend)) {
    UnitWalk units(frac, bend);
    for (; n < most && j <= lim; ++n) {
      plays[n] = int32_t(j);
      j += blockAlign * units.step();
    }
    frac = units.rest();
  } else {
    for (; n < most && j <= lim; ++n) {
      plays[n] = int32_t(j);
      takeWholeFrames<blockAlign>(frac + bend, frac, j);
    }
  }
  w.frac = frac;
  w.j = j;
  return n;
}

// The bounded frames at a stepping rate, a stretch at a time: first the walk
// alone, which gives the note frame each output frame plays, then those note
// frames gathered side by side and mixed eight samples at a time. The frames
// of a stretch that do not fill eight samples are mixed one by one.
template <int bits, int channels, bool released, class Lanes>
[[gnu::always_inline]] inline void mixSteppedFrames(Walk& walk, const uint8_t* piece,
                                                    uint8_t* record, const Gains& g) {
  constexpr int blockAlign = channels * bits / 8;
  constexpr int stretch = 256;  // frames
  const double relStepNear = double(walk.relStep);
  const Lanes lanes(g, relStepNear);
  std::array<int32_t, stretch> plays;
  std::array<uint8_t, stretch * blockAlign> gathered;
  Walk w = walk;  // held in registers through the walk
  while (w.j <= w.lim) {
    const int64_t most = std::min<int64_t>(stretch, framesLeft<blockAlign, released>(w));
    if (most == 0) break;
    const int off = w.off;
    const int64_t i = w.i;
    const int n = walkStretch<blockAlign>(w, g, int(most), plays.data());
    w.off += n * blockAlign;
    w.done += n * blockAlign;
    if constexpr (released) w.i += n * blockAlign;  // framesLeft keeps it below the count
    w.v += n * blockAlign;
    for (int k = 0; k < n; ++k)
      std::copy_n(piece + plays[size_t(k)], blockAlign, gathered.data() + k * blockAlign);
    const int grouped = n - n % Lanes::frames;
    for (int k = 0; k < grouped; k += Lanes::frames)
      mixGroup<bits, channels, released>(lanes, gathered.data() + k * blockAlign,
                                         record + off + k * blockAlign, i + int64_t(k) * blockAlign,
                                         g, w.relStep, relStepNear);
    for (int k = grouped; k < n; ++k) {
      const int64_t at = i + int64_t(k) * blockAlign;
      const Fade fade{at, w.relStep, released ? 1.0 - double(at) * relStepNear : 1.0};
      mixFrame<bits, channels, released, true>(gathered.data() + k * blockAlign,
                                               record + off + k * blockAlign, g, fade);
    }
  }
  walk = w;
}

// The frames of one note piece into one output record: one of the sixteen
// paths of output width, channels, release fade and rate stepping.
template <int bits, int channels, bool released, bool stepping, bool bounded, class Lanes>
[[gnu::always_inline]] inline void mixFramesWith(Walk& walk, const uint8_t* piece, uint8_t* record,
                                                 const Gains& g) {
  constexpr int blockAlign = channels * bits / 8;
  Walk w = walk;
  if constexpr (bounded && !stepping)
    mixPlainFrames<bits, channels, released, Lanes>(w, piece, record, g);
  const double relStepNear = double(w.relStep);
  if (stepping && g.depth != 0)
    vibratoCosines.prepare<blockAlign>(
        w.v + std::min<int64_t>(recordSize - w.off, w.count - w.done), g.vibratoStep);
  if constexpr (bounded && stepping)
    mixSteppedFrames<bits, channels, released, Lanes>(w, piece, record, g);
  while (w.j <= w.lim && w.off < recordSize && w.done < w.count) {
    const Fade fade{w.i, w.relStep, released ? 1.0 - double(w.i) * relStepNear : 1.0};
    mixFrame<bits, channels, released, bounded>(piece + w.j, record + w.off, g, fade);
    stepOn<blockAlign, released, stepping>(w, g);
  }
  walk = w;
}

template <int bits, int channels, bool released, bool stepping, bool bounded>
void mixFrames(Walk& walk, const uint8_t* piece, uint8_t* record, const Gains& g) {
  mixFramesWith<bits, channels, released, stepping, bounded,
                EightSamples<bits, channels, released>>(walk, piece, record, g);
}

template <int bits, int channels, bool released, bool stepping, bool bounded>
[[gnu::target("avx2")]] void mixFramesWide(Walk& walk, const uint8_t* piece, uint8_t* record,
                                           const Gains& g) {
  mixFramesWith<bits, channels, released, stepping, bounded,
                WideSamples<bits, channels, released>>(walk, piece, record, g);
}

using FramesPath = void (*)(Walk&, const uint8_t*, uint8_t*, const Gains&);

// The wide kernel where the processor has AVX2 and the mixer may use it; only
// the bounded paths use a kernel.
const bool hasWideKernel = __builtin_cpu_supports("avx2");
bool wideMixing = hasWideKernel;

template <int bits, int channels, bool released, bool stepping, bool bounded>
FramesPath pathFor() {
  if (bounded && wideMixing) return mixFramesWide<bits, channels, released, stepping, bounded>;
  return mixFrames<bits, channels, released, stepping, bounded>;
}

template <int bits, int channels, bool bounded>
FramesPath pathFor(bool released, bool stepping) {
  if (released)
    return stepping ? pathFor<bits, channels, true, true, bounded>()
                    : pathFor<bits, channels, true, false, bounded>();
  return stepping ? pathFor<bits, channels, false, true, bounded>()
                  : pathFor<bits, channels, false, false, bounded>();
}

template <bool bounded>
FramesPath pathFor(bool released, bool stepping) {
  if (format.outBits == 8)
    return format.outChannels == 1 ? pathFor<8, 1, bounded>(released, stepping)
                                   : pathFor<8, 2, bounded>(released, stepping);
  return format.outChannels == 1 ? pathFor<16, 1, bounded>(released, stepping)
                                 : pathFor<16, 2, bounded>(released, stepping);
}

// Gains of at most 30 times full scale keep every product (sample times gain
// times a fade of at most 1) far inside the range of the checks.
FramesPath pathFor(const Gains& g, bool released, bool stepping) {
  const bool bounded = std::fabs(g.left) <= 30 && std::fabs(g.right) <= 30;
  return bounded ? pathFor<true>(released, stepping) : pathFor<false>(released, stepping);
}

// Bend or vibrato make the mixer step through the note block at a varying rate.
bool stepping() { return note.modulation != 0 || note.bend != 0; }

// The vibrato's swing of the rate: up to 1.0 at full sensitivity and modulation.
long double vibratoDepth() {
  return (long double)(int(instrument.modSens) * int(note.modulation)) / 12700;
}

// The most note bytes that `count` output bytes can move the note on. Plainly
// a frame of output plays a frame of the note. Stepping moves on by whole
// frames of the running sum of the rates, which starts below 1 and grows by
// at most bendRatio + depth a frame; the margin covers the rounding of that
// sum over a long span.
int64_t mostNoteAdvance(int64_t count) {
  if (!stepping()) return count;
  const long double frames = (long double)(count / format.blockAlign);
  const long double rate = note.bendRatio + vibratoDepth();
  const long double whole = frames * rate * (1 + 1e-9L) + 2;
  return int64_t(std::ceil(whole)) * format.blockAlign;
}

}  // namespace

// The note ends only once its position has reached noteReleaseEnd, and every
// frame before that is played: while it cannot get there the whole count is
// mixed. Plainly the frames up to noteReleaseEnd are played in any case.
bool allowWideMixing(bool allowed) {
  wideMixing = allowed && hasWideKernel;
  return wideMixing;
}

MixOutlook mixOutlook(int64_t from, int64_t count) {
  if (note.ended) return {0, false};
  if (count <= 0) return {0, true};
  const int64_t releaseEnd = notePositions.noteReleaseEnd;
  if (from + mostNoteAdvance(count) < releaseEnd) return {count, true};
  if (stepping()) return {0, false};
  return {std::clamp<int64_t>(releaseEnd - from, 0, count), false};
}

void mixNoteSpan(int64_t count) {
  if (count <= 0) return;
  NoteState& s = note;
  Walk w;
  w.count = count;
  if (s.released) w.relStep = 1.0L / (long double)count;
  Gains g;
  g.left = settings.amplitude * s.gainLeft;
  g.right = settings.amplitude * s.gainRight;
  g.leftNear = double(g.left);
  g.rightNear = double(g.right);
  g.bendRatio = s.bendRatio;
  g.depth = vibratoDepth();
  g.vibratoStep = sample.vibratoStep;
  const bool steps = stepping();
  const FramesPath mixFramesOf = pathFor(g, s.released, steps);
  const int64_t releaseEnd = notePositions.noteReleaseEnd;
  static std::array<uint8_t, pieceBytes> piece;
  while (w.done < count && !s.ended) {
    uint8_t* record = holdRecord(s.outRecord);
    w.off = s.outOffset;
    while (w.off < recordSize && w.done < count && !s.ended) {
      if (!readNotePiece(s.notePos, piece.data())) {
        errorCode = 56;
        return;
      }
      w.lim = std::min<int64_t>(pieceBytes - 1, releaseEnd + format.blockAlign - s.notePos - 1);
      w.j = 0;
      w.frac = s.vibratoFrac;
      w.v = s.vibratoPos;
      mixFramesOf(w, piece.data(), record, g);
      s.notePos = int32_t(s.notePos + w.j);
      if (steps) {
        s.vibratoFrac = w.frac;
        s.vibratoPos = w.v;
      }
      if (s.notePos >= releaseEnd) s.ended = true;
    }
    changedRecord();
    s.outOffset = w.off;
    if (w.off >= recordSize) {
      ++s.outRecord;
      s.outOffset = 0;
    }
  }
}

}  // namespace Songbake
