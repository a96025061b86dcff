// The codes and messages of the PRG reader. Codes 33..39 name the WAV file.
#pragma once

#include <cstddef>
#include <string>

namespace PrgMessages {

// The three codes of a numeric token (tokens 4..25 are fields 0..21).
struct FieldCodes {
  int missing;
  int notANumber;
  int outOfRange;
};
const size_t numberFieldCount = 22;
FieldCodes numberFieldCodes(size_t field);

std::string prgErrorMessage(int code, const std::string& sampleWavPath);

}  // namespace PrgMessages
