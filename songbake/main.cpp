#include "platform/dos/program.h"
#include "songbake/frame.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, Songbake::songbakeMain); }
