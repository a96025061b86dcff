/*
 * Joins keyboard, mouse and the EditField rules into one blocking loop. readEditKey waits for a
 * key or click and names its action; editLine sends F1 to F10 to the key slots and the rest to the
 * field, redrawing only when the field asks for it.
 */
#include "voxed/lineedit/lineedit.h"

#include "platform/machine/keyboard.h"
#include "runpick/keyslottyping/keyslottyping.h"
#include "ui/cursor/cursorshape.h"
#include "voxed/console/console.h"
#include "voxed/exchange/keyslots.h"
#include "voxed/lineedit/editaction.h"
#include "voxed/pointer/pointer.h"

namespace Voxed {

namespace {

void drawVisible(const EditField& f, int x, int y) {
  gotoCell(x, y);
  writeText(f.visiblePart());
}

}  // namespace

void setEditCursor(char shape) {
  switch (shape) {
    case 'S': CursorShape::normalCursor(); break;
    case 'B': CursorShape::blockCursor(); break;
    default: CursorShape::hideCursor(); break;
  }
}

int readEditKey(char cursorWhileWaiting, char cursorAfter, unsigned char& ch, bool& extended) {
  setEditCursor(cursorWhileWaiting);
  bool left = false, right = false;
  while (true) {
    while (buttonPressed(0)) left = true;
    while (buttonPressed(1)) right = true;
    if (machine::keyPressed() || left || right) break;
  }
  extended = false;
  // A waiting key wins over a click noted in the same round, and that click is dropped.
  if (machine::keyPressed()) {
    ch = static_cast<unsigned char>(machine::readKey());
    // A 0 with another byte waiting announces a scan code; a 0 alone ends as actNone.
    if (ch == 0 && machine::keyPressed()) {
      extended = true;
      ch = static_cast<unsigned char>(machine::readKey());
    }
  } else {
    ch = right ? 0x1B : 0x0D;
  }
  setEditCursor(cursorAfter);
  return editActionOf(ch, extended);
}

void editLine(std::string& text, bool& escaped, int visibleWidth, int maxLength, int x, int y,
              char fill) {
  EditField field(text, visibleWidth, maxLength, fill);
  drawVisible(field, x, y);
  int action = actNone;
  do {
    // Drawing leaves the cursor behind the text, so it is placed anew each round: x 10, cursor 12
    // and firstVisible 5 give column 17.
    gotoCell(x + field.cursor - field.firstVisible, y);
    unsigned char ch = 0;
    bool extended = false;
    action = readEditKey(field.insertMode ? 'S' : 'B', 'O', ch, extended);
    if (action >= 1 && action <= 10) {
      KeySlotTyping::typeSlotValue(keySlots[size_t(action - 1)].value);
    } else if (field.apply(action, char(ch))) {
      drawVisible(field, x, y);
    }
  } while (action != actEnter && action != actEsc);
  // The edited text is written back after Esc as well, so a caller that wants the old one must
  // keep a copy and check escaped.
  escaped = action == actEsc;
  text = field.result();
  setEditCursor('S');
}

}  // namespace Voxed
