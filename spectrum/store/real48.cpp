#include "spectrum/store/real48.h"

#include <array>
#include <cmath>

#include "platform/dos/program.h"

namespace SpectrumStore::Real48Format {

namespace {

const int floatingPointOverflow = 205;
const int invalidFloatingPointOperation = 207;

constexpr std::array<long double, 256> weights() {
  std::array<long double, 256> w{};
  long double p = 1.0L;
  for (int i = 0; i < bias + 39 - 1; ++i) p /= 2;  // 2^(1 - 129 - 39)
  for (int e = 1; e < 256; ++e, p *= 2) w[size_t(e)] = p;
  return w;
}

constexpr std::array<long double, 256> weightTable = weights();

}  // namespace

const long double* const lastBitWeight = weightTable.data();

void outOfRange(long double value) {
  dos::fatal(std::isnan(value) ? invalidFloatingPointOperation : floatingPointOverflow);
}

}  // namespace SpectrumStore::Real48Format

namespace SpectrumStore {

double real48OutsideRange(long double value) {
  // Below the smallest 6-byte real (zero included) the format holds zero; NaN,
  // infinity and the values above its largest are fatal.
  if (std::fabs(value) < 1) return 0.0;
  Real48Format::outOfRange(value);
}

}  // namespace SpectrumStore
