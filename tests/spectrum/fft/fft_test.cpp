/*
 * Checks the in-place FFT kernel against small cases worked by hand, against a direct DFT and
 * against itself on several threads. The kernel is handed an accessor with get and put, here
 * Points, so the same code runs on long double and on float. The caller passes the angle pi / (n /
 * 2) for n = 2^pwr points, and the results stay in bit-reversed order, so a test must map a bin
 * through bitrev before it compares.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "spectrum/fft/fftkernel.h"

using FftKernel::bitrev;
using FftKernel::fftInPlace;

namespace {

template <typename Real>
struct Points {
  // Interleaved as re, im: point 3 lies at a[6] and a[7].
  std::vector<Real> a;
  explicit Points(const std::vector<std::complex<double>>& in) {
    for (auto c : in) {
      a.push_back(Real(c.real()));
      a.push_back(Real(c.imag()));
    }
  }
  void get(int32_t i, Real& re, Real& im) {
    re = a[2 * size_t(i)];
    im = a[2 * size_t(i) + 1];
  }
  void put(int32_t i, Real re, Real im) {
    a[2 * size_t(i)] = re;
    a[2 * size_t(i) + 1] = im;
  }
  std::complex<double> at(int i) const {
    return {double(a[2 * size_t(i)]), double(a[2 * size_t(i) + 1])};
  }
};

// The extended-precision kernel as the 16-bit tools run it.
Points<long double> transform(const std::vector<std::complex<double>>& in, int pwr) {
  Points<long double> p(in);
  fftInPlace(p, pwr, FftKernel::pi10 / (1 << (pwr - 1)));
  return p;
}

std::complex<double> directDft(const std::vector<std::complex<double>>& x, int k) {
  std::complex<double> sum = 0;
  const int n = int(x.size());
  // The product starts with a double, so k * j is never formed as an int; the negative sign fixes
  // the direction the kernel must match.
  for (int j = 0; j < n; ++j) sum += x[size_t(j)] * std::polar(1.0, -2 * M_PI * k * j / n);
  return sum;
}

}  // namespace

TEST(FftKernel, BitReversal) {
  EXPECT_EQ(bitrev(1, 3), 4);
  // 6 is 110 in three bits, reversed 011, so 3.
  EXPECT_EQ(bitrev(6, 3), 3);
  EXPECT_EQ(bitrev(1, 16), 32768);
  EXPECT_EQ(bitrev(0, 1), 0);
}

TEST(FftKernel, TwoPointsAreSumAndDifference) {
  Points<long double> p = transform({3, 5}, 1);
  EXPECT_EQ(p.at(0), std::complex<double>(8, 0));
  EXPECT_EQ(p.at(1), std::complex<double>(-2, 0));
  Points<float> f({{3, 1}, {5, -2}});
  fftInPlace(f, 1, float(M_PI));
  EXPECT_EQ(f.at(0), std::complex<double>(8, -1));
  EXPECT_EQ(f.at(1), std::complex<double>(-2, 3));
}

TEST(FftKernel, FourPoints) {
  Points<long double> impulse = transform({1, 0, 0, 0}, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(impulse.at(i), std::complex<double>(1, 0));
  // (0, 1, 0, 0): X[0] = 1, X[2] = -1, X[1] = -i, X[3] = i, at points 0, 1, 2, 3.
  Points<long double> shifted = transform({0, 1, 0, 0}, 2);
  const std::complex<double> expected[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(shifted.at(i).real(), expected[i].real(), 1e-9) << i;
    EXPECT_NEAR(shifted.at(i).imag(), expected[i].imag(), 1e-9) << i;
  }
}

TEST(FftKernel, ResultsLieInBitReversedOrderInBothPrecisions) {
  for (int pwr : {3, 7}) {
    const int n = 1 << pwr;
    std::vector<std::complex<double>> x;
    for (int i = 0; i < n; ++i) x.push_back({std::sin(i * 0.7) * 100, std::cos(i * 1.3) * 50});
    Points<long double> wide = transform(x, pwr);
    Points<float> narrow(x);
    // For pwr 3 this is pi / 4, the same angle that transform computes with the shift.
    fftInPlace(narrow, pwr, float(3.141592653589793 / (n / 2)));
    for (int k = 0; k < n; ++k) {
      const std::complex<double> want = directDft(x, k);
      const int at = bitrev(k, pwr);
      // The ten-digit pi leaves an error near the tenth digit; floats near the seventh.
      EXPECT_LT(std::abs(wide.at(at) - want), 1e-5) << pwr << " " << k;
      EXPECT_LT(std::abs(narrow.at(at) - want), 0.05) << pwr << " " << k;
    }
  }
}

// A transform shared out among threads gives the very bits of one done alone,
// also with thread counts that do not divide the work evenly.
TEST(FftKernel, SharedOutAmongThreadsTheBitsStayTheSame) {
  const int pwr = 17;
  std::vector<std::complex<double>> in;
  uint32_t seed = 7;
  for (int i = 0; i < (1 << pwr); ++i) {
    // Unsigned arithmetic wraps, so the sequence is the same on each run.
    seed = seed * 1103515245u + 12345u;
    // Values run from -1000 to 1000 and are divided by 3, so many have no exact binary form and a
    // changed order of additions can show in the last bits.
    in.push_back({double(int(seed >> 16) % 2001 - 1000) / 3, 0});
  }
  const Points<long double> alone = transform(in, pwr);
  for (int threads : {2, 3, 5, 8}) {
    Points<long double> shared(in);
    fftInPlace(shared, pwr, FftKernel::pi10 / (1 << (pwr - 1)), threads);
    // Compares element by element with no tolerance.
    EXPECT_TRUE(shared.a == alone.a) << threads << " threads";
  }
}
