// The texts of Scopix's start-up errors.
#pragma once

#include <string>

namespace Scopix {

// The message of a start-up error code; texts that carry the file name break
// the line with LF CR and indent the name by ten blanks.
std::string startupErrorMessage(int code, const std::string& wavName);

}  // namespace Scopix
