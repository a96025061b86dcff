#include "platform/dos/program.h"
#include "setup/qlsetup/qlsetupdialog.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, QlSetup::qlsetupMain); }
