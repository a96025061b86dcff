#pragma once

#include <string>
#include <vector>

namespace Songbake {

// Reads the parameters into `settings`, sets `errorCode` on the first fault and
// fixes the output format.
void parseCommandLine(const std::vector<std::string>& params);

}  // namespace Songbake
