// Turns the UTF-8 that the tools print into PC characters for the text screen
// (the console and the command window show the same characters).
#pragma once

#include <string>

namespace machine {

// A character may be split across calls. Bytes that are not UTF-8 pass through
// unchanged (text already in the PC character set); a character that the set does
// not hold becomes "?".
class Utf8Decoder {
 public:
  std::string feed(const char* data, size_t n);
  std::string finish();  // the bytes of an unfinished character, as they are

 private:
  std::string pending_;
};

}  // namespace machine
