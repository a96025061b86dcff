// The front end of a suite process: what shows the virtual PC's screen and gives
// it keys and mouse movements.
//
// startFrontEnd picks, once per process:
//  - QL_SCRIPT=file: the script's steps (platform/script), no terminal at all; the
//    first such process of a session also owns its console (platform/terminal/session.h);
//  - a session whose terminal a live process owns: keys from the keyboard ring,
//    the screen drawn by that owner;
//  - standard input and output a terminal: this process becomes the session's
//    owner of the terminal (opened as /dev/tty) and of the console;
//  - otherwise: keys decoded from stdin as it comes, nothing drawn.
// After every child the console's output is brought onto the screen
// (dos::afterChild); the terminal is restored at exit, also after a fatal error or
// a fatal signal.
#pragma once

namespace terminal {

void startFrontEnd();
// Gives the terminal back now (also done at exit).
void stopFrontEnd();

}  // namespace terminal
