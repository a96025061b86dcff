/*
 * Hands spec386Main to the platform layer as the program's body.
 */
#include "platform/dos/program.h"
#include "spectrum/spec386/spec386.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, Spec386::spec386Main); }
