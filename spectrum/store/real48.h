// The 6-byte real in which the spectrum store keeps each half of a point:
// an 8-bit biased exponent (0 stands for zero), a 39-bit fraction and the sign.
// Conversions from extended precision round to the nearest value, ties to even.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace SpectrumStore {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the conversions expect the 80-bit extended format");

struct Real48 {
  uint8_t bytes[6];
};

namespace Real48Format {

const int extendedBias = 16383;
const int bias = 129;

// 2^(e - 129 - 39) for every exponent byte e: the weight of a fraction's last bit.
extern const long double* const lastBitWeight;

// Ends the program with the run-time error of a value the format cannot hold.
[[noreturn]] void outOfRange(long double value);

}  // namespace Real48Format

inline Real48 toReal48(long double value) {
  using namespace Real48Format;
  unsigned char b[sizeof(long double)];
  std::memcpy(b, &value, sizeof value);
  uint64_t mantissa;
  std::memcpy(&mantissa, b, 8);
  const int signExp = b[8] | (b[9] << 8);
  const int exponent = signExp & 0x7FFF;
  Real48 r{};
  if (exponent == 0x7FFF) outOfRange(value);
  // Zero and the extended format's denormals lie far below the smallest 6-byte real.
  if (exponent == 0 || mantissa == 0) return r;
  // Keep 40 significant bits, rounding the 24 dropped ones to nearest, ties to even.
  uint64_t kept = mantissa >> 24;
  const uint64_t dropped = mantissa & 0xFFFFFF;
  if (dropped > 0x800000 || (dropped == 0x800000 && (kept & 1))) ++kept;
  int e = exponent - extendedBias + bias;
  if (kept >> 40) {
    kept >>= 1;
    ++e;
  }
  if (e < 1) return r;  // too small for the format: zero
  if (e > 255) outOfRange(value);
  const uint64_t bits = uint64_t(e) | ((kept & ((uint64_t(1) << 39) - 1)) << 8) |
                        (uint64_t(signExp >> 15) << 47);
  std::memcpy(r.bytes, &bits, 6);
  return r;
}

// fromReal48(toReal48(value)) as a double, which holds every value of the format
// exactly: the form in which the programs compute with stored points. The value
// is split into the nearest double and the rest, which the double holds too, and
// the double's 13 lowest fraction bits are rounded off with the rest deciding a tie.
// The value of real48Value when it is zero or not a 6-byte real at all.
double real48OutsideRange(long double value);

inline double real48Value(long double value) {
  const double nearest = double(value);
  uint64_t bits;
  std::memcpy(&bits, &nearest, sizeof bits);
  // Round off the 13 lowest fraction bits, ties to even, without a branch (the
  // direction is as good as random); a carry out of the fraction raises the exponent.
  const uint64_t half = 0x1000, lastKept = 0x2000;
  uint64_t kept = (bits + (half - 1) + ((bits / lastKept) & 1)) & ~(lastKept - 1);
  if ((bits & (lastKept - 1)) == half) {
    // A tie in the double's bits: the rest decides, moving the value away from
    // zero when it has the sign of nearest, toward zero when not.
    const double rest = double(value - (long double)nearest);
    if (rest != 0) {
      kept = bits - half;
      if (std::signbit(rest) == std::signbit(nearest)) kept += lastKept;
    }
  }
  // The format's exponents 1 .. 255 are the double's 895 .. 1149.
  const uint64_t lowest = 1023 - Real48Format::bias + 1;
  if (((kept >> 52) & 0x7FF) - lowest > 255 - 1) return real48OutsideRange(value);
  double d;
  std::memcpy(&d, &kept, sizeof d);
  return d;
}

inline long double fromReal48(const Real48& r) {
  uint64_t bits = 0;
  std::memcpy(&bits, r.bytes, 6);
  const int e = int(bits & 0xFF);
  if (e == 0) return 0.0L;
  const int64_t significand = int64_t(((bits >> 8) & ((uint64_t(1) << 39) - 1)) |
                                      (uint64_t(1) << 39));
  const int64_t signedValue = (bits >> 47) ? -significand : significand;
  return (long double)signedValue * Real48Format::lastBitWeight[e];
}

}  // namespace SpectrumStore
