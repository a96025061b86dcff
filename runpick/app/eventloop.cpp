/*
 * Drives the menu: each pass of eventLoop() follows the pointer's row, then takes mouse presses,
 * then one key, and ends with the screen saver and the clock. The selection, insertMode, awake and
 * quit are state that the handlers share, while edits read the command text back from row 25 of
 * the screen. showMenu() puts this state in order for the loop. While the screen sleeps, the first
 * press or key only wakes it.
 */
#include "runpick/app/eventloop.h"

#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "runpick/app/launch.h"
#include "runpick/app/lineeditor.h"
#include "runpick/app/saver.h"
#include "runpick/app/screen.h"
#include "runpick/app/state.h"
#include "runpick/keyslottyping/keyslottyping.h"
#include "ui/cursor/cursorshape.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/mouse/mouse.h"

using namespace FastVideo;

namespace Runpick {

namespace {

// Scan codes of the extended keys.
enum Scan : int {
  scanAltH = 0x23,
  scanF1 = 0x3B,
  scanF10 = 0x44,
  scanHome = 0x47,
  scanUp = 0x48,
  scanPgUp = 0x49,
  scanLeft = 0x4B,
  scanRight = 0x4D,
  scanEnd = 0x4F,
  scanDown = 0x50,
  scanPgDn = 0x51,
  scanIns = 0x52,
  scanDel = 0x53,
  scanAltF1 = 0x68,
  scanAltF10 = 0x71,
};

// Entries start at row 2 and one more row follows them: 5 entries fill rows 2 to 6, and the last
// row is 7.
int lastRow() { return entryCount() + 2; }

int clampRow(int row) { return row < 2 ? 2 : row > lastRow() ? lastRow() : row; }

// Applies an edit to row 25 as the screen holds it, and writes the result back.
template <typename Edit>
void editCommandRow(Edit edit) {
  CommandRow r{readScreen(25, 1, rowWidth), cursorCol(), promptEnd, insertMode};
  edit(r);
  // Columns count from 1 and string positions from 0, hence the - 1; the prompt itself is not
  // rewritten.
  fastWrite(25, promptEnd, attrText, r.text.substr(size_t(promptEnd - 1)));
  gotoRowCol(25, r.cursor);
}

void editRow(EditKey key) {
  editCommandRow([key](CommandRow& r) { applyEditKey(r, key); });
}

void typeOnRow(char ch) {
  editCommandRow([ch](CommandRow& r) { typeChar(r, ch); });
}

void setInsertMode(bool on) {
  insertMode = on;
  if (on)
    CursorShape::normalCursor();
  else
    CursorShape::blockCursor();
}

// A selection change by key: the pointer follows, the new entry is drawn.
void selectByKey(int row) {
  // Done before the row check, so even a key that cannot move the selection turns insert mode on
  // again.
  setInsertMode(true);
  if (row == selectedRow()) return;
  selectRow(row, true);
  drawSelection();
}

// Runs the help entry with the selected entry's help reference as its parameters.
void runHelp() {
  const MenuFile::MenuEntry* entry = selectedEntry();
  if (!entry || menu.helpEntry < 1 || menu.helpEntry > entryCount()) return;
  // The help entry borrows the selection and row 25, so the user's row, text, cursor and insert
  // mode are kept here and put back after the launch.
  std::string kept = readScreen(25, promptEnd, rowWidth - promptEnd + 1);
  int col = cursorCol();
  bool keptInsert = insertMode;
  int row = selectedRow();
  std::string reference = entry->helpReference;

  // Entry 1 is on row 2, hence the + 1.
  selectRow(menu.helpEntry + 1);
  drawPromptLine();
  std::string text = reference;
  text.resize(size_t(rowWidth - promptEnd + 1), ' ');
  fastWrite(25, promptEnd, attrText, text);
  gotoRowCol(25, std::min(promptEnd + int(reference.size()), rowWidth));
  launchSelectedEntry();

  selectRow(row);
  drawSelection();
  fastWrite(25, promptEnd, attrText, kept);
  gotoRowCol(25, col);
  setInsertMode(keptInsert);
}

void handleExtendedKey(int scan) {
  if (scan >= scanF1 && scanF10 >= scan) {
    // F1 gives index 0 and F10 index 9, so keySlots must hold at least ten slots.
    KeySlotTyping::typeSlotValue(keySlots[size_t(scan - scanF1)].value);
  } else if (scan >= scanAltF1 && scanAltF10 >= scan) {
    if (functionKeysShown)
      closeFunctionKeysWindow();
    else
      openFunctionKeysWindow();
  } else {
    switch (scan) {
      case scanAltH: runHelp(); break;
      case scanUp: selectByKey(clampRow(selectedRow() - 1)); break;
      case scanDown: selectByKey(clampRow(selectedRow() + 1)); break;
      case scanPgUp: selectByKey(2); break;
      case scanPgDn: selectByKey(lastRow()); break;
      case scanIns: setInsertMode(!insertMode); break;
      case scanHome: editRow(EditKey::home); break;
      case scanEnd: editRow(EditKey::end); break;
      case scanLeft: editRow(EditKey::left); break;
      case scanRight: editRow(EditKey::right); break;
      case scanDel: editRow(EditKey::del); break;
      default: break;
    }
  }
}

void handleKey(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c == 0) {
    // A zero byte announces an extended key, whose scan code is the next byte to read.
    handleExtendedKey(static_cast<unsigned char>(machine::readKey()));
  } else if (c == 13 || c == 10) {
    launchSelectedEntry();
  } else if (c == 27) {
    if (functionKeysShown)
      closeFunctionKeysWindow();
    else
      quit = true;
  } else if (c == 8) {
    editRow(EditKey::backspace);
  } else if (c >= 32 && c <= 126) {
    typeOnRow(ch);
  }
}

bool pressed(int button) {
  uint16_t status = 0, count = 0, x = 0, y = 0;
  Mouse::mouseButtonPress(button, status, count, x, y);
  return count > 0;
}

void followPointer() {
  uint16_t buttons = 0, x = 0, y = 0;
  Mouse::mouseGetPos(buttons, x, y);
  // Eight pointer units make a row, so y 16 is row 3. The largest y set in resetMouse() comes out
  // one row further: with last row 7 it is 56, giving 8, which clampRow() brings back to 7.
  int row = y / 8 + 1;
  if (row == selectedRow()) return;
  if (!awake) wakeScreen();
  lastActivity = machine::monotonicMs();
  row = clampRow(row);
  if (row == selectedRow()) return;
  selectRow(row, true);
  drawSelection();
}

}  // namespace

void resetMouse() {
  uint16_t status = 0, buttons = 0;
  Mouse::mouseReset(status, buttons);
  Mouse::mouseHide();
  Mouse::mouseSetXRange(1, 632);
  Mouse::mouseSetYRange(9, lastRow() * 8);
}

void showMenu() {
  onImagePage([] { drawSelectionFor(2); });
  restoreScreen(26);
  resetMouse();
  selectRow(2, true);
  setInsertMode(true);
  const MenuFile::MenuEntry* first = selectedEntry();
  int col = promptEnd;
  // Leaves one blank after the parameters: 4 characters end at promptEnd + 3, and the cursor goes
  // to promptEnd + 5.
  if (entryCount() != 1 && first && !first->parameters.empty())
    col = promptEnd + int(first->parameters.size()) + 1;
  gotoRowCol(25, std::min(col, rowWidth));
  CursorShape::showCursor();
  seedSaver();
  awake = true;
  lastActivity = machine::monotonicMs();
}

void eventLoop() {
  while (!quit) {
    followPointer();
    if (pressed(0)) {
      if (!awake)
        wakeScreen();
      else
        launchSelectedEntry();
      // Set after the launch, so the time spent in it does not count as inactivity.
      lastActivity = machine::monotonicMs();
    }
    if (!quit && pressed(1)) {
      if (!awake)
        wakeScreen();
      else if (functionKeysShown)
        closeFunctionKeysWindow();
      else
        quit = true;
      lastActivity = machine::monotonicMs();
    }
    if (!quit && machine::keyPressed()) {
      lastActivity = machine::monotonicMs();
      char ch = machine::readKey();
      if (!awake) {
        // The key that wakes the screen is dropped whole, with the scan code of an extended key.
        if (ch == 0) machine::readKey();
        wakeScreen();
        discardKeys();
      } else {
        handleKey(ch);
      }
    }
    if (quit) break;
    if (!noSaver) saverStep();
    if (awake) drawClock();
  }
}

}  // namespace Runpick
