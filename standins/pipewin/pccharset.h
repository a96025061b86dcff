// The PC character set (code page 437) against Unicode, and a converter from the
// UTF-8 that the tools print to PC characters.
#pragma once

#include <cstdint>
#include <string>

namespace PcCharset {

// The Unicode character of a PC character (glyphs for 01h-1Fh and 7Fh included).
char32_t toUnicode(uint8_t pc);

// The PC character of a Unicode character; false when the set has none.
bool fromUnicode(char32_t u, uint8_t& pc);

// Turns a stream of UTF-8 into PC characters; a sequence may be split across
// calls. Bytes that are not UTF-8 pass through unchanged (text already in the PC
// set); a character the set does not hold becomes "?".
class Utf8Decoder {
 public:
  std::string feed(const char* data, size_t n);
  std::string finish();  // what an unfinished sequence left

 private:
  std::string pending_;
  char32_t code_ = 0;
  int need_ = 0;
};

}  // namespace PcCharset
