// The taps of a filter table summed ahead, run by run. A filtered point sums
// its taps -len..len, each times the held input sample under it, and every L
// consecutive taps share one held sample. Where all of a point's taps fall on
// samples at or after the first one (pos - len >= 0), which runs share which
// sample depends only on the residue (pos - len) mod L; so one sum per run and
// residue, built once per filter, turns a point of up to 1025 taps into a few
// products in double precision. The value is close to the tap-by-tap sum in
// extended precision, not equal to it: margin() bounds how far the two lie
// apart, and the caller takes the tap-by-tap sum wherever that could change
// the rounding.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "songbake/resampler.h"

namespace Songbake {

class RunSums {
 public:
  // Sums the taps -len..len of `taps` for input held L times; no input sample
  // is larger in magnitude than `largest`.
  void build(const TapTable& taps, int len, int64_t L, double largest);

  // Where a point lies for point(): its residue and the index of the held
  // sample under its first tap. next() moves on by `step` positions.
  struct Place {
    int64_t residue = 0;
    int64_t index = 0;
  };
  Place placeOf(int64_t pos) const { return {(pos - len_) % L_, (pos - len_) / L_}; }
  void next(Place& p, int64_t step) const {
    p.residue += step % L_;
    p.index += step / L_;
    if (p.residue >= L_) {
      p.residue -= L_;
      ++p.index;
    }
  }

  // The point at place p (pos not below len, so that every tap lies on a held
  // sample from the first on) over the held samples x[0], x[step], x[2 step], ...
  double point(const int32_t* x, int step, Place p) const {
    const double* w = &sums_[size_t(p.residue * stride_)];
    const int32_t* held = x + step * p.index;
    const int n = runs_[size_t(p.residue)];
    double acc = 0;
    for (int m = 0; m < n; ++m) acc = acc + w[m] * double(held[m * step]);
    return acc;
  }

  // Bounds the distance of point() from the tap-by-tap sum in extended
  // precision, for every residue and every input within `largest`.
  double margin() const { return margin_; }

  // The run sums of one residue, first run first.
  std::span<const double> weights(int64_t residue) const {
    return {&sums_[size_t(residue * stride_)], size_t(runs_[size_t(residue)])};
  }

 private:
  int64_t L_ = 1;
  int len_ = 0;
  int64_t stride_ = 1;
  std::vector<double> sums_;  // residue * stride_ + run
  std::vector<int> runs_;     // runs of each residue
  double margin_ = 0;
};

}  // namespace Songbake
