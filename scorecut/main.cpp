/*
 * Hands scorecutMain to the platform layer together with the program's arguments.
 */
#include "platform/dos/program.h"
#include "scorecut/frame.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, Scorecut::scorecutMain); }
