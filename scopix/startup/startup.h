// Scopix's start-up: the mouse, the settings, the command line, the WAV file's
// checks and the function-key slots, in that order; and the screen that reports a
// start-up error.
#pragma once

namespace Scopix {

// Sets program.errorCode (0 when the viewer can start). The WAV file stays open in
// the input channel after a successful start-up.
void readArgumentsAndOpenWav();

// The error's banner and message: in the right pane of the menu shell's screen
// when a temporary directory was given, else on the plain screen.
void showStartupError();

}  // namespace Scopix
