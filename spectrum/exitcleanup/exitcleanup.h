// ExitCleanup: the exit procedure of the spectrum tools. However the program
// ends, it releases the XMS block of the spectrum store; after a fatal run-time
// error it prints the tools' own message and ends with exit code 1.
#pragma once

#include <cstdint>

namespace ExitCleanup {

extern bool xmsBlockAllocated;  // the spectrum block is held
extern uint16_t xmsBlockHandle; // the spectrum block
extern bool quiet;              // "/Q": no message here, no timings from the store

// Installs errorExitProc as the program's exit procedure (once, at start-up).
void installExitCleanup();

// Run by the platform when the program ends.
void errorExitProc();

}  // namespace ExitCleanup
