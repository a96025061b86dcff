// Runpick's command line: the menu name and the options /NS and /TD <dir>, in
// any order, each word upper-cased before it is examined (the /TD value is taken
// as written).
#pragma once

#include <string>
#include <vector>

namespace Runpick {

// Error codes of the command line and the environment.
enum FrameError : int {
  errTooManyParameters = 3,
  errUnknownOption = 4,
  errNoParameters = 9,
  errNoMenuName = 10,
  errNoMouse = 14,
  errNoTempDir = 22,
};

struct Parameters {
  int errorCode = 0;  // the last error found
  bool noSaver = false;
  bool standAlone = true;  // false when /TD was given
  std::string tempDir;     // as given
  std::string menuName;    // upper-cased, without extension
};

Parameters examineParameters(const std::vector<std::string>& words);

// The temporary directory made absolute with a trailing "\"; empty is "TEMP\"
// under the current directory. It need not exist.
std::string absoluteTempDir(const std::string& tempDir);

}  // namespace Runpick
