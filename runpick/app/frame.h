// Runpick's program frame: start-up, the error report, the banner, the exit
// procedure and the end of the program.
#pragma once

#include <string>

#include "runpick/menufile/menufile.h"

namespace Runpick {

// The program body.
void runpickMain();

// The message of an error code, before and after its line break; menu file
// codes name the menu file.
MenuFile::Message errorMessage(int code);

}  // namespace Runpick
