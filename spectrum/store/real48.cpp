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
