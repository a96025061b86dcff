/*
 * Turns data byte offsets into the numbers shown to the user, in the unit chosen in `program`.
 */
#include "scopix/state/positions.h"

#include <cstdio>

#include "scopix/state/scopixstate.h"

namespace Scopix {

std::string twoDecimals(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2Lf", value);
  return text;
}

long double byteOffsetToMs(int32_t offset) {
  // The cast comes first so that the multiplication cannot overflow 32 bits; a zero byte rate
  // gives 0.
  return program.byteRate ? (long double)offset * 1000 / program.byteRate : 0.0L;
}

std::string positionText(int32_t offset) {
  if (program.unitMode == UnitMode::samples) return std::to_string(offset / blockBytes());
  return twoDecimals(byteOffsetToMs(offset));
}

}  // namespace Scopix
