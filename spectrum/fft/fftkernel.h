// The in-place radix-2 transform of the spectrum tools: always the forward
// transform, natural-order input, bit-reversed output, nothing scaled. The
// inverse comes from feeding it the conjugated spectrum.
//
// One kernel serves both precisions: `Real` is the arithmetic of the program
// (extended precision over the spectrum store, 32-bit floats over an array),
// and `Points` reaches the points with get(i, re, im) and put(i, re, im).
#pragma once

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace FftKernel {

// The angle constant of the 16-bit tools (ten significant digits).
const long double pi10 = 3.141592654L;

// t with its pwr low bits in reverse order: all 32 bits reversed by swapping
// ever larger groups, then the low pwr of them brought down.
inline int32_t bitrev(int32_t t, int pwr) {
  if (pwr == 0) return 0;
  uint32_t v = uint32_t(t);
  v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
  v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
  v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
  v = ((v >> 8) & 0x00FF00FFu) | ((v & 0x00FF00FFu) << 8);
  v = (v >> 16) | (v << 16);
  return int32_t(v >> (32 - pwr));
}

// The twiddle factor c + i s of an angle, in the program's precision.
inline void twiddle(long double angle, long double& c, long double& s) {
  c = std::cos(angle);
  s = -std::sin(angle);
}

inline void twiddle(float angle, float& c, float& s) {
  c = float(std::cos(double(angle)));
  s = float(-std::sin(double(angle)));
}

template <typename Real>
struct Twiddle {
  Real c, s;
};

// The threads a large transform may share its work among: the host's
// processors, at most 8.
inline int hostThreads() { return std::clamp(int(std::thread::hardware_concurrency()), 1, 8); }

// Runs work(t) for t = 0 .. threads - 1 and returns when all are done: t = 0
// here, the others on helper threads where they can be had, else here too.
template <typename Work>
void shareOut(int threads, const Work& work) {
  std::vector<std::thread> helpers;
  int t = 1;
  for (; t < threads; ++t) {
    try {
      helpers.emplace_back(work, t);
    } catch (const std::system_error&) {
      break;
    }
  }
  work(0);
  for (; t < threads; ++t) work(t);
  for (std::thread& h : helpers) h.join();
}

// Entries [from, to) of the twiddle table below.
template <typename Real>
void fillTwiddles(Twiddle<Real>* table, int pwr, Real v, int32_t from, int32_t to) {
  for (int32_t g = from; g < to; ++g) {
    const Real angle = v * Real(bitrev(2 * g, pwr));
    twiddle(angle, table[g].c, table[g].s);
  }
}

// The twiddle factors of a 2^pwr-point transform in group order: group g of
// every stage (base = 2 x g x span) uses entry g, the angle v x bitrev(2g).
// Each entry is computed as the group would compute it; the table of the last
// size asked for is kept, so a program transforming several channels of one
// size computes it once. A large table is shared out among a few threads (each
// entry is the same whoever computes it); without threads this one does it all.
template <typename Real>
const std::vector<Twiddle<Real>>& twiddles(int pwr, Real v) {
  static std::vector<Twiddle<Real>> table;
  static int tablePwr = -1;
  static Real tableV = 0;
  if (pwr != tablePwr || v != tableV) {
    const int32_t groups = int32_t(1) << (pwr - 1);
    table.assign(size_t(groups), Twiddle<Real>{});
    const int32_t leastShare = 1 << 14;
    const int threads = std::clamp(groups / leastShare, 1, hostThreads());
    const int32_t share = groups / threads + (groups % threads != 0);
    Twiddle<Real>* entries = table.data();
    shareOut(threads, [=](int t) {
      const int32_t from = std::min(groups, t * share);
      fillTwiddles(entries, pwr, v, from, std::min(groups, from + share));
    });
    tablePwr = pwr;
    tableV = v;
  }
  return table;
}

// The butterflies at offsets from .. to - 1 of the group at base whose pairs
// lie span apart, with that group's twiddle factor.
template <typename Real, typename Points>
void butterflies(Points& points, const Twiddle<Real>& w, int32_t base, int32_t span,
                 int32_t from, int32_t to) {
  const Real c = w.c, s = w.s;
  for (int32_t i = base + from; i < base + to; ++i) {
    const int32_t j = i + span;
    Real reI, imI, reJ, imJ;
    points.get(i, reI, imI);
    points.get(j, reJ, imJ);
    const Real tr = c * reJ - s * imJ;
    const Real ti = s * reJ + c * imJ;
    points.put(i, reI + tr, imI + ti);
    points.put(j, reI - tr, imI - ti);
  }
}

// Group g of the stage whose pairs lie span apart, then, depth first, the
// groups of the later stages that work on its points (2g and 2g + 1 of the
// next stage, and so on). Each butterfly reads what the one group before it
// wrote, so the points come out as the stage-by-stage order leaves them.
template <typename Real, typename Points>
void transformGroup(Points& points, const Twiddle<Real>* factors, int32_t g, int32_t span) {
  butterflies(points, factors[g], 2 * g * span, span, 0, span);
  if (span == 1) return;
  transformGroup(points, factors, 2 * g, span / 2);
  transformGroup(points, factors, 2 * g + 1, span / 2);
}

// Transforms the 2^pwr points in place; v is the angle step pi / (N/2).
// Afterwards point bitrev(k) holds X[k]. With threads > 1 the work of a large
// transform is shared out (the points must then bear access from several
// threads to different points at once): each of the first stages is cut into
// pieces, then the independent groups below them go to the threads.
template <typename Real, typename Points>
void fftInPlace(Points& points, int pwr, Real v, int threads = 1) {
  const Twiddle<Real>* factors = twiddles(pwr, v).data();
  const int32_t n = int32_t(1) << pwr;
  const int leastParallelPwr = 16;
  if (threads < 2 || pwr < leastParallelPwr) {
    transformGroup(points, factors, 0, n / 2);
    return;
  }
  int topStages = 0;
  while ((1 << topStages) < threads) ++topStages;
  int32_t span = n / 2;
  for (int stage = 0; stage < topStages; ++stage, span /= 2) {
    const int32_t piece = span / threads + (span % threads != 0);
    shareOut(threads, [&, span, piece](int t) {
      const int32_t from = std::min(span, t * piece), to = std::min(span, from + piece);
      for (int32_t g = 0; g < (int32_t(1) << stage); ++g)
        butterflies(points, factors[g], 2 * g * span, span, from, to);
    });
  }
  const int32_t groups = int32_t(1) << topStages;
  shareOut(threads, [&, span, groups](int t) {
    for (int32_t g = t; g < groups; g += threads) transformGroup(points, factors, g, span);
  });
}

}  // namespace FftKernel
