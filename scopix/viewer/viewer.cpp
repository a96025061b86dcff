/*
 * Runs the interactive loop that turns keys and mouse actions into commands. `runViewer` sets up
 * the view and the screen, then repeats `viewerPass` until it returns false or `quitViewer` is
 * set. A pass waits for input, handles buttons and keys, and finally moves the crosshair.
 * `view.pointerVisible` records whether the mouse is on the menu line below the plot or in the
 * plot itself, and it decides what Enter and the left button do.
 */
#include "scopix/viewer/viewer.h"

#include "platform/machine/keyboard.h"
#include "scopix/keyslots/slots.h"
#include "scopix/keyslots/slotscreen.h"
#include "scopix/keystuffer/keystuffer.h"
#include "scopix/screen/plot.h"
#include "scopix/screen/screensetup.h"
#include "scopix/state/scopixstate.h"
#include "scopix/view/viewrange.h"
#include "scopix/viewer/commands.h"
#include "ui/mouse/mouse.h"

namespace Scopix {

namespace {

const int lastPlotRow = 335;

// A navigation command: redrawn when it changes the view, else the beep.
void navigate(bool (*command)()) {
  if (command()) plotView();
  else beep();
}

void runCommand(Command c) {
  switch (c) {
    case Command::unit: toggleUnitMode(); break;
    case Command::write: writeRangeToTempWav(); break;
    case Command::play: playTempWav(); break;
    case Command::zoomIn: navigate(zoomIn); break;
    case Command::zoomOut: navigate(zoomOut); break;
    case Command::pageLeft: navigate(pageLeft); break;
    case Command::pageRight: navigate(pageRight); break;
    case Command::halfLeft: navigate(scrollLeftHalf); break;
    case Command::halfRight: navigate(scrollRightHalf); break;
    case Command::gotoPosition: gotoPosition(); break;
    case Command::help: showHelp(); break;
    case Command::none: break;
  }
}

void escape() {
  // An open key window takes the first Esc; the viewer ends only when there is none.
  if (view.keyWindowOpen) toggleKeyWindow();
  else view.quitViewer = true;
}

void dispatchExtendedKey(uint8_t scan) {
  // F1 to F10 have consecutive scan codes, so 0x3B becomes slot 1 and 0x44 slot 10.
  if (scan >= 0x3B && scan <= 0x44) return showSlotStatus(scan - 0x3B + 1);
  // Alt-F1 to Alt-F10 all open or close the key window, whichever of them is pressed.
  if (scan >= 0x68 && scan <= 0x71) return toggleKeyWindow();
  switch (scan) {
    case 0x47: navigate(goHome); break;
    case 0x4F: navigate(goEnd); break;
    case 0x4B: navigate(scrollLeftHalf); break;
    case 0x4D: navigate(scrollRightHalf); break;
    case 0x49: navigate(pageLeft); break;
    case 0x51: navigate(pageRight); break;
    case 0x48: navigate(zoomIn); break;
    case 0x50: navigate(zoomOut); break;
    case 0x11: writeRangeToTempWav(); break;  // Alt-W
    case 0x19: playTempWav(); break;          // Alt-P
    case 0x22: gotoPosition(); break;         // Alt-G
    case 0x23: showHelp(); break;             // Alt-H
    case 0x16: toggleUnitMode(); break;       // Alt-U
    default: break;
  }
}

void dispatchKey() {
  char c = machine::readKey();
  switch (c) {
    // An extended key arrives as 0 followed by its scan code, so the second read belongs to the
    // same key press.
    case 0: dispatchExtendedKey(uint8_t(machine::readKey())); break;
    case 13: handleEnter(); break;
    case 27: escape(); break;
    case '+': setMark(); break;
    case '-': clearMark(); break;
    case '8': navigate(verticalZoomIn); break;
    case '2': navigate(verticalZoomOut); break;
    default: break;
  }
}

// One pass of the loop; false when the viewer ends at once.
bool viewerPass() {
  // Placing the mouse on the crosshair lets the loop below detect movement as a difference from
  // the cursor position.
  Mouse::mouseSetPos(view.cursorX, view.cursorY);
  writeStatusReadout();
  if (view.pointerVisible) Mouse::mouseShow();
  uint16_t buttons, x, y;
  do {
    Mouse::mouseGetPos(buttons, x, y);
  } while (x == view.cursorX && y == view.cursorY && buttons == 0 && !machine::keyPressed());
  uint16_t status, count, px, py;
  // True for a button other than the left, also when the left is held with it, so such a press is
  // not treated as Enter.
  if (buttons > 1) {
    // The press that closes the window is over before the next one can end the viewer.
    waitButtonsReleased(7);
    // The results are ignored; the call uses up the recorded press so that a later `showErrorLine`
    // does not take it for its own dismissal.
    Mouse::mouseButtonPress(1, status, count, px, py);
    if (view.keyWindowOpen) {
      toggleKeyWindow();
    } else {
      view.quitViewer = true;
      Mouse::mouseButtonPress(0, status, count, px, py);
      return false;
    }
  }
  // Keys are handled before the crosshair moves, so a mark set in this pass uses the position
  // shown so far.
  if (machine::keyPressed()) dispatchKey();
  if (buttons == 1) {
    waitButtonsReleased(1);
    Mouse::mouseButtonPress(0, status, count, px, py);
    handleEnter();
  } else if (view.pointerVisible) {
    Mouse::mouseHide();
  }
  int row = y;
  // The row is held at 335 while the pointer shows. Without the second test the pointer would
  // vanish on the next pass; as it is, the mouse must move up to row 334 to return to the plot.
  if (row > lastPlotRow || (row == lastPlotRow && view.pointerVisible)) {
    view.pointerVisible = true;
    row = lastPlotRow;
  } else {
    view.pointerVisible = false;
  }
  moveCrosshair(x, row);
  return true;
}

}  // namespace

void handleEnter() {
  if (!view.pointerVisible) return handleSlotEnter();
  // The pointer is taken off the screen before the command draws. The column of the crosshair
  // selects the command.
  hidePointer();
  runCommand(commandAt(view.cursorX));
}

void runViewer() {
  view.verticalZoom = 1;
  view.keyWindowOpen = false;
  KeyStuffer::flushKeyboard();
  resetViewerMouse();
  // Turns the options from the command line into the first byte range before the screen is set up.
  computeViewRange();
  setUpScreen();
  // `quitViewer` can already be set here; the loop is then skipped, but graphics mode is still
  // left below.
  if (!view.quitViewer) {
    giveStartValues();
    resetViewerMouse();
    view.pointerVisible = false;
    while (!view.quitViewer && viewerPass()) {
    }
  }
  leaveGraphics();
}

}  // namespace Scopix
