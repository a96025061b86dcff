// Glowcard: runs the picture viewer with "/e" and closes the picture after about
// a second by typing Esc on every timer tick from the eighteenth on. Exit code 0
// when the viewer showed the picture, 1 when it could not be started or failed.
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
  bool shown = ViewerWrap::runViewer(ViewerWrap::viewerCommandLine("/e "), glowcardTick);
  dos::halt(shown ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, glowcardMain); }
