/*
 * Hands runpickMain to dos::runProgram and returns its result as the exit code.
 */
#include "platform/dos/program.h"
#include "runpick/app/frame.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, Runpick::runpickMain); }
