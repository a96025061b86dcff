#pragma once

#include <string>
#include <vector>

#include "scorecut/scorecut.h"

namespace Scorecut {

// Reads a /D value ("2:10", "ALL:10", "1:all"); false when it is invalid.
bool parseDrumAssignment(const std::string& value, DrumAssignment& drum);

// Reads the parameters into `settings` and sets `errorCode` on the first fault.
void parseCommandLine(const std::vector<std::string>& params);

}  // namespace Scorecut
