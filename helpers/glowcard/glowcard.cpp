// Glowcard: runs the picture viewer with "/e" and closes the picture after about
// a second by typing Esc on every timer tick from the eighteenth on.
#include "helpers/viewerwrap/viewerwrap.h"
#include "platform/dos/program.h"

namespace {

uint16_t ticks = 0;

void glowcardTick() {
  if (ticks < 0xFFFF) ++ticks;
  if (ticks >= 18) ViewerWrap::typeKey(0x1B, 0);
}

void glowcardMain() {
  ViewerWrap::installExitProc(nullptr);
  ticks = 0;
  ViewerWrap::runViewer(ViewerWrap::viewerCommandLine("/e "), glowcardTick);
  dos::halt(0);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, glowcardMain); }
