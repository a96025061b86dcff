// Scopix's command line: `Scopix [options] <file>`, words in any order.
#pragma once

#include <string>
#include <vector>

namespace Scopix {

// Resets the file name, temporary directory and position options, then scans the
// words into the program state (errorCode included). Returns false when the
// start-up must stop at once (an illegal file name or position value).
bool scanCommandLine(const std::vector<std::string>& words);

}  // namespace Scopix
