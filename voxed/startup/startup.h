// Voxed's start-up: the suite root, the mouse, the key slots, the settings, the
// command line, the PRG file named there and the editor screen; the report of a
// start-up error; and the window that lists the function-key slots.
#pragma once

#include <string>

namespace Voxed {

extern std::string startDir;    // the current directory at program start
extern std::string programDir;  // the program's own directory, with "\"
extern std::string tempDir;     // from /TD, with "\"; empty without it
extern int errorCode;           // the start-up error, 0 = none

// The user-interface unit's initialisation: nothing to do.
void uiInit();

// Leaves errorCode; with an error nothing of the editor screen has been drawn.
void startUp();

// The banner and the message of errorCode: inside the menu shell's right pane
// when Voxed runs with a temporary directory, else on standard output.
void showStartupError();

// The window listing the ten function-key slots; closes on a key or a button.
void showFunctionKeys();

}  // namespace Voxed
