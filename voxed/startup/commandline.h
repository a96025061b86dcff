// Voxed's command line: "/PRG <dir>", "/WAV <dir>", "/TD <dir>" in any order,
// and the PRG file to load as a plain word.
#pragma once

#include <string>
#include <vector>

namespace Voxed {

struct CommandLineValues {
  std::string prgDirectory;  // changed only by /PRG
  std::string wavDirectory;  // changed only by /WAV
  std::string tempDir;       // changed only by /TD
  std::string prgFileName;   // the last plain word, upper case
};

// Processes every word, even after an error, and returns the start-up error of
// the last failing word: 2 an unknown option, 3 /PRG, 4 /WAV, 105 /TD without a
// directory; 0 when all words were good. Option values keep their case and get
// a "\" appended when missing.
int processCommandLine(const std::vector<std::string>& words, CommandLineValues& values);

}  // namespace Voxed
