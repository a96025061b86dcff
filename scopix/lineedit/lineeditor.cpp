/*
 * Runs the edit loop: place the pointer on the cursor's cell, wait for one action, apply it to the
 * LineEdit and redraw if the shown text changed. getEditKey merges keyboard and mouse buttons into
 * one action code, so the loop handles a click just like Enter or Esc.
 */
#include "scopix/lineedit/lineeditor.h"

#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "runpick/keyslottyping/keyslottyping.h"
#include "scopix/lineedit/editstate.h"
#include "scopix/screen/cursorshapes.h"
#include "scopix/screen/textcells.h"
#include "scopix/state/scopixstate.h"
#include "ui/mouse/mouse.h"

namespace Scopix {

namespace {

void readAwayPresses() {
  uint16_t status, count, x, y;
  Mouse::mouseButtonPress(0, status, count, x, y);
  Mouse::mouseButtonPress(1, status, count, x, y);
}

void showText(const LineEdit& e, int column, int row) {
  // Reusing the last colour written gives the field the colour of the text put out before it.
  writeText(column, row, e.text.substr(size_t(e.first - 1), size_t(e.width)), currentTextColour());
}

}  // namespace

int getEditKey(bool insert, char& character) {
  setGraphicsCursor(insert ? underlineCursorShape : blockCursorShape);
  Mouse::mouseShow();
  int action = editNone;
  character = 0;
  for (;;) {
    uint16_t status, left, right, x, y;
    Mouse::mouseButtonPress(0, status, left, x, y);
    Mouse::mouseButtonPress(1, status, right, x, y);
    if (machine::keyPressed()) {
      character = machine::readKey();
      // An extended key arrives as two reads, 0 and then its scan code.
      uint8_t scan = character == 0 ? uint8_t(machine::readKey()) : 0;
      action = editActionForKey(uint8_t(character), scan);
      break;
    }
    // The right button is tested first, so cancelling wins when both were pressed.
    if (right > 0) {
      action = editEscape;
      break;
    }
    if (left > 0) {
      action = editEnter;
      break;
    }
  }
  Mouse::mouseHide();
  return action;
}

void editLineGraphics(std::string& text, bool& escaped, int width, int maxLength, int column,
                      int row, char fill) {
  // Clicks counted before the edit would otherwise end it at the first poll.
  readAwayPresses();
  LineEdit e = startEdit(text, width, maxLength, fill);
  showText(e, column, row);
  Mouse::mouseSetXRange((column - 1) * 8, 639);
  Mouse::mouseSetYRange(1, 1);
  showUnderlineCursor();
  int action;
  for (;;) {
    // With column 10, first 1 and cursor 4 this is text column 13, pixel 104.
    int s = e.cursor + column - e.first;
    Mouse::mouseSetPos(8 * s, 0);
    // A range of one pixel column keeps the mouse from dragging the text cursor away during the
    // wait.
    Mouse::mouseSetXRange(8 * s, 8 * s);
    char c;
    action = getEditKey(e.insert, c);
    Mouse::mouseSetXRange((column - 1) * 8, 639);
    if (action >= 1 && action <= 10) {
      KeySlotTyping::typeSlotValue(keySlots.slots[size_t(action - 1)].value);
      machine::delay(100);
    } else if (action == editEnter || action == editEscape) {
      break;
    } else if (applyEditAction(e, action, c)) {
      showText(e, column, row);
    }
  }
  escaped = action == editEscape;
  // The text is stored after a cancel too, so callers must look at escaped.
  text = trimEditText(e);
  showUnderlineCursor();
}

}  // namespace Scopix
