#include "platform/dos/program.h"
#include "setup/install/installdialog.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, QlInstall::installMain); }
