// The messages of Voxed's start-up errors, printed after "   ERROR: " when
// Voxed cannot start.
#pragma once

#include <string>
#include <vector>

namespace Voxed {

// The message of a start-up error code as its printed lines. Most PRG reader
// codes take two lines: the text, then ten blanks, the path of the PRG file
// (or, for the WAV codes, of the sample) and "."; code 35 is one line.
std::vector<std::string> startupMessage(int code, const std::string& prgPath,
                                        const std::string& wavPath);

}  // namespace Voxed
