/*
 * Hands the command line and specbackMain to the DOS runtime layer.
 */
#include "platform/dos/program.h"
#include "spectrum/specback/specback.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, Specback::specbackMain); }
