/*
 * Starts specgrabMain through the DOS runtime layer with the program's arguments.
 */
#include "platform/dos/program.h"
#include "spectrum/specgrab/specgrab.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, Specgrab::specgrabMain); }
