#include "songbake/runsums.h"

#include <algorithm>
#include <cmath>

namespace Songbake {

namespace {

// Units of rounding: extended precision (64-bit significand) and double.
const long double extendedUnit = 0x1p-64L;
const long double doubleUnit = 0x1p-53L;

// The classic bound of n roundings in a row of unit u: n u / (1 - n u).
long double gamma(long double n, long double u) { return n * u / (1 - n * u); }

}  // namespace

// The error bound. Let T be the taps as stored (extended reals), x the held
// samples under them, N = 2 len + 1 the number of taps, A = sum |T| and X the
// largest |x|. Both sums approximate the exact real S = sum T x (the runs
// split the taps, and x is one value over a run, so sum W x over the runs is
// the same real S).
// - The tap-by-tap sum R makes N products and N - 1 additions in extended
//   precision, each with a relative error of at most u = 2^-64, so
//   |R - S| <= gamma_N(u) A X.
// - A run sum W is the difference of two prefix sums of the taps in extended
//   precision (each within gamma_N(u) A of its exact value), rounded once in
//   extended precision and once to a double w: |w - W| <= 4 gamma_N(u) A +
//   3 v |w| with v = 2^-53.
// - The point F adds the n products w x of a residue's n runs in double
//   precision: |F - sum w x| <= gamma_n(v) X sum |w|.
// So |F - S| <= X (n 4 gamma_N(u) A + (3 v + gamma_n(v)) sum |w|), taken at
// its largest over the residues. The margin is twice the sum of both bounds,
// the factor covering the roundings of this computation itself. When F lies
// farther than the margin from every half-integer, no half-integer lies
// between F and R, and both round (ties to even) to the same integer. No
// product comes near the range of subnormal numbers: the taps that are not
// zero are far above it, and samples are whole numbers.
void RunSums::build(const TapTable& taps, int len, int64_t L, double largest) {
  L_ = L;
  len_ = len;
  const int64_t n = 2 * int64_t(len) + 1;
  const int64_t mid = maxHalfLength;
  stride_ = (L - 1 + n - 1) / L + 1;
  std::vector<long double> prefix(size_t(n + 1), 0.0L);
  long double absTaps = 0;
  for (int64_t t = 0; t < n; ++t) {
    const long double tap = taps[size_t(mid - len + t)];
    prefix[size_t(t + 1)] = prefix[size_t(t)] + tap;
    absTaps = absTaps + std::fabs(tap);
  }
  const long double tapsBound = gamma((long double)n, extendedUnit) * absTaps;
  sums_.assign(size_t(L * stride_), 0.0);
  runs_.assign(size_t(L), 0);
  long double worst = 0;
  for (int64_t residue = 0; residue < L; ++residue) {
    // The point's taps t = 0..n-1 lie on held samples (residue + t) div L.
    const int runs = int((residue + n - 1) / L + 1);
    runs_[size_t(residue)] = runs;
    long double absWeights = 0;
    for (int m = 0; m < runs; ++m) {
      const int64_t from = std::max<int64_t>(0, m * L - residue);
      const int64_t to = std::min<int64_t>(n - 1, (m + 1) * L - residue - 1);
      const double w = double(prefix[size_t(to + 1)] - prefix[size_t(from)]);
      sums_[size_t(residue * stride_ + m)] = w;
      absWeights = absWeights + std::fabs((long double)w);
    }
    const long double bound =
        runs * 4 * tapsBound + (3 * doubleUnit + gamma(runs, doubleUnit)) * absWeights;
    worst = std::max(worst, bound);
  }
  margin_ = double(2 * (long double)largest * (tapsBound + worst));
}

}  // namespace Songbake
