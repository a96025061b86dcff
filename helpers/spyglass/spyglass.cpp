// Spyglass: runs the picture viewer and lets the mouse pan and close the picture:
// a move of the pointer away from its parking point gives an arrow key, a left
// click Space, a right click Esc. Exit code 0 when the viewer showed the picture,
// 1 when it could not be started or failed.
#include "helpers/viewerwrap/viewerwrap.h"
#include "platform/dos/program.h"
#include "ui/mouse/mouse.h"

namespace {

const uint16_t parkX = 99, parkY = 99;
bool mouseThere = false;

// Drains a button's press counter; true when it had been pressed.
bool takePresses(uint16_t button) {
  uint16_t status, count, x, y;
  Mouse::mouseButtonPress(button, status, count, x, y);
  if (count == 0) return false;
  while (count != 0) Mouse::mouseButtonPress(button, status, count, x, y);
  return true;
}

void arrow(uint8_t scan) {
  Mouse::mouseSetPos(parkX, parkY);
  ViewerWrap::typeKey(0, scan);
}

void spyglassTick() {
  uint16_t buttons, x, y;
  Mouse::mouseGetPos(buttons, x, y);
  if (x >= 107) arrow(0x4D);
  else if (x <= 91) arrow(0x4B);
  else if (y >= 107) arrow(0x50);
  else if (y <= 91) arrow(0x48);
  else if (takePresses(0)) ViewerWrap::typeKey(0x20, 0);
  else if (takePresses(1)) ViewerWrap::typeKey(0x1B, 0);
}

void resetMouse() {
  uint16_t buttons;
  Mouse::mouseReset(buttons, buttons);
}

void spyglassMain() {
  mouseThere = Mouse::mousePresent();
  ViewerWrap::installExitProc(mouseThere ? resetMouse : nullptr);
  std::string commandLine = ViewerWrap::viewerCommandLine("");
  bool shown;
  if (mouseThere) {
    Mouse::mouseHide();
    Mouse::mouseSetPos(parkX, parkY);
    shown = ViewerWrap::runViewer(commandLine, spyglassTick, resetMouse);
  } else {
    shown = ViewerWrap::runViewer(commandLine, nullptr);
  }
  dos::halt(shown ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, spyglassMain); }
