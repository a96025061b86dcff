/*
 * Passes voxedMain to dos::runProgram and returns its result as exit code.
 */
#include "platform/dos/program.h"
#include "voxed/main/voxedmain.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, Voxed::voxedMain); }
