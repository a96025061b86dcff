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
    const int32_t threads =
        std::clamp(int32_t(std::thread::hardware_concurrency()), 1, std::max(1, groups / leastShare));
    const int32_t share = std::min(groups, (groups + threads - 1) / threads);
    std::vector<std::thread> helpers;
    int32_t from = share;
    for (; from < groups; from += share) {
      try {
        helpers.emplace_back(fillTwiddles<Real>, table.data(), pwr, v, from,
                             std::min(groups, from + share));
      } catch (const std::system_error&) {
        break;
      }
    }
    fillTwiddles(table.data(), pwr, v, 0, share);
    fillTwiddles(table.data(), pwr, v, std::min(from, groups), groups);
    for (std::thread& t : helpers) t.join();
    tablePwr = pwr;
    tableV = v;
  }
  return table;
}

// Transforms the 2^pwr points in place; v is the angle step pi / (N/2).
// Afterwards point bitrev(k) holds X[k].
template <typename Real, typename Points>
void fftInPlace(Points& points, int pwr, Real v) {
  const std::vector<Twiddle<Real>>& factors = twiddles(pwr, v);
  const int32_t n = int32_t(1) << pwr;
  int32_t span = n / 2;
  int32_t groups = 1;
  for (int stage = 0; stage < pwr; ++stage) {
    int32_t base = 0;
    for (int32_t g = 0; g < groups; ++g) {
      const Real c = factors[size_t(g)].c, s = factors[size_t(g)].s;
      for (int32_t i = base; i < base + span; ++i) {
        const int32_t j = i + span;
        Real reI, imI, reJ, imJ;
        points.get(i, reI, imI);
        points.get(j, reJ, imJ);
        const Real tr = c * reJ - s * imJ;
        const Real ti = s * reJ + c * imJ;
        points.put(i, reI + tr, imI + ti);
        points.put(j, reI - tr, imI - ti);
      }
      base += 2 * span;
    }
    span /= 2;
    groups *= 2;
  }
}

}  // namespace FftKernel
