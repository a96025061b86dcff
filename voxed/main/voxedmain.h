// Voxed's main program: start-up, the event loop with its File menu, and the end.
#pragma once

#include <string>

namespace Voxed {

extern bool quitRequested;

// The program's body (run by dos::runProgram).
void voxedMain();

void mainLoop();
void fileMenu();
void fileMenuQuit();
void confirmQuit();
void newPrg();

// The name part (no directory, no extension, at most 8 characters) of the
// expanded path; empty for an empty path.
std::string prgBaseName(const std::string& path);

}  // namespace Voxed
