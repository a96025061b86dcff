// What the two picture-viewer wrappers share: the viewer's command line, the run
// of the viewer from the wrapper's own directory with the timer and console
// output hooked, and the exit procedure.
#pragma once

#include <cstdint>
#include <string>

namespace ViewerWrap {

// The wrapper's parameters, each followed by one blank, behind `prefix`; at most
// 255 characters.
std::string viewerCommandLine(const std::string& prefix);

// Hooks the timer with `tick` (when not null) and swallows the viewer's console
// output, runs programDir + "TPICEM.EXE", then unhooks. True when the viewer ran
// and ended normally with exit code 0; false when it could not be started, ended
// with an error code or was broken off.
bool runViewer(const std::string& commandLine, void (*tick)(), void (*afterUnhook)() = nullptr);

// Installs the exit procedure: restores the hooks (and calls `afterUnhook`) when
// the program ends while they are set, and after a fatal run-time error sets the
// colour text mode and writes the generic error, ending with exit code 1.
void installExitProc(void (*afterUnhook)());

// Types one key into the emptied keyboard buffer.
void typeKey(uint8_t ch, uint8_t scan);

}  // namespace ViewerWrap
