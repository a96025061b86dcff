// SCOPIX.EXE: the graphical WAV viewer.
#include "platform/dos/program.h"
#include "scopix/keyslots/slots.h"
#include "scopix/startup/startup.h"
#include "scopix/state/scopixstate.h"
#include "scopix/viewer/viewer.h"

namespace {

// Opens the WAV before anything else, since a startup error must end the program with exit code 1
// before the viewer runs; the slots are written once the viewer returns.
void scopix() {
  Scopix::readArgumentsAndOpenWav();
  if (Scopix::program.errorCode > 0) {
    Scopix::showStartupError();
    dos::halt(1);
  }
  Scopix::runViewer();
  Scopix::writeSlotsAtEnd();
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, scopix); }
