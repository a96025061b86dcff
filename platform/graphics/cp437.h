// The PC character set: the Unicode character each of the 256 codes shows.
#pragma once

#include <cstdint>

namespace Graphics {

// The Unicode code point of a PC character code (0 shows as a blank).
char32_t cp437ToUnicode(uint8_t code);

}  // namespace Graphics
