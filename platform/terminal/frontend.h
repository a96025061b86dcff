// The front end of a suite process: what shows the virtual PC's screen and gives
// it keys and mouse movements.
//
// startFrontEnd picks, once per process:
//  - QL_SCRIPT=file: the script's steps (platform/script), no terminal at all;
//  - stdin and stdout both terminals: the tty (raw input, the 80 x 25 screen drawn
//    at the top left with ANSI colours and UTF-8, xterm mouse reports);
//  - otherwise: keys decoded from stdin as it comes, nothing drawn.
// The tty front end hands the terminal over to every child (dos::beforeChild) and
// takes it back after (dos::afterChild); the terminal is restored at exit, also
// after a fatal error or a fatal signal.
#pragma once

namespace terminal {

void startFrontEnd();
// Gives the terminal back now (also done at exit).
void stopFrontEnd();

}  // namespace terminal
