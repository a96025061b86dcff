// PointArray: the spectrum of one channel as Specgrab and Specback compute with
// it, N points in host memory in index order. Each half is a double holding
// exactly the value that the store's 6-byte real would hold: every write rounds
// as the store rounds, so reading a point gives what the store would give.
#pragma once

#include <cstdint>
#include <vector>

#include "spectrum/store/real48.h"

namespace SpectrumStore {

class PointArray {
 public:
  // N points, all (0, 0).
  void assign(int32_t points) { points_.assign(size_t(points), HostPoint{0.0, 0.0}); }
  int32_t size() const { return int32_t(points_.size()); }

  void put(int32_t index, long double re, long double im) {
    points_[size_t(index)] = HostPoint{real48Value(re), real48Value(im)};
  }
  void get(int32_t index, long double& re, long double& im) const {
    const HostPoint& p = points_[size_t(index)];
    re = p.re;
    im = p.im;
  }
  long double re(int32_t index) const { return points_[size_t(index)].re; }

 private:
  struct HostPoint {
    double re, im;
  };
  std::vector<HostPoint> points_;
};

}  // namespace SpectrumStore
