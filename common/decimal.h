// The standard decimal conversion of the suite's number fields: leading blanks
// skipped, an optional sign, then decimal digits (and for reals an optional
// fraction and exponent) up to the end of the text. Anything else — an empty
// text, trailing blanks, hexadecimal, "inf" or "nan" — fails.
#pragma once

#include <cstdint>
#include <string>

namespace Decimal {

// An integer that must fit in `bits` (16 or 32) as a signed number.
bool parseInteger(const std::string& text, int bits, int32_t& value);

// A real in extended precision; fails also when the value overflows.
bool parseReal(const std::string& text, long double& value);

}  // namespace Decimal
