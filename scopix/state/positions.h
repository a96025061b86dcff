// Positions as Scopix shows them: a data byte offset in the current unit.
#pragma once

#include <cstdint>
#include <string>

namespace Scopix {

// A real with two decimals.
std::string twoDecimals(long double value);

// The milliseconds of a data byte offset: offset x 1000 / byteRate.
long double byteOffsetToMs(int32_t offset);

// The number shown for a data byte offset: its frame number in the sample unit,
// its milliseconds with two decimals in the millisecond unit.
std::string positionText(int32_t offset);

}  // namespace Scopix
