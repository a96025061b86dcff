/*
 * Runs a modal menu by polling the mouse and the keyboard until something closes it. Presses and
 * Enter are first turned into a cell and then into a choice, while Alt keys are matched by scan
 * code; both ways end in the caller's choose function, whose result decides whether the loop
 * returns. Drawing the menu and restoring the screen are left to the caller.
 */
#include "voxed/menu/menuloop.h"

#include <cstring>

#include "platform/machine/keyboard.h"
#include "voxed/pointer/pointer.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/startup/startup.h"
#include "voxed/table/table.h"

namespace Voxed {

namespace {

// What a left press at a cell means: a choice (0..), ignored (-1) or closing (-2).
int pressTarget(const std::vector<MenuChoice>& choices, MenuArea area, int column, int row) {
  // Choices are tested before the area, and the first match wins if two overlap.
  for (size_t i = 0; i < choices.size(); ++i) {
    const MenuChoice& c = choices[i];
    if (row == c.row && column >= c.firstColumn && column <= c.lastColumn) return int(i);
  }
  if (column >= area.left && column <= area.right && row >= area.top && row <= area.bottom) return -1;
  return -2;
}

}  // namespace

int altScan(char letter) {
  static const char* const rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int firstScan[] = {0x10, 0x1E, 0x2C};
  // Scan codes run in keyboard order along each letter row, so the position in the row is added to
  // the row's first code. Clearing bit 0x20 makes the letter upper case: 'd' is third in its row,
  // so 0x1E + 2 = 0x20.
  for (int r = 0; r < 3; ++r)
    if (const char* p = std::strchr(rows[r], letter & ~0x20)) return firstScan[r] + int(p - rows[r]);
  return 0;
}

void runMenu(const std::vector<MenuChoice>& choices, MenuArea area,
             const std::function<bool(int choice)>& choose, bool functionKeysWindow) {
  // Returns true when the menu must close. The cell is stored in textCol and textRow before choose
  // runs, so the chosen action can read where the press was.
  auto pressAt = [&](int column, int row) {
    textCol = column;
    textRow = row;
    const int target = pressTarget(choices, area, column, row);
    if (target == -2) return true;
    return target >= 0 && choose(target);
  };
  while (true) {
    int column = 0, row = 0;
    if (buttonPressed(0, column, row)) {
      if (pressAt(column, row)) return;
    } else if (machine::keyPressed()) {
      unsigned char ch = 0;
      bool extended = false;
      readWholeKey(ch, extended);
      if (!extended) {
        if (ch == 13 || ch == 10) {
          pointerCell(column, row);
          if (pressAt(column, row)) return;
        } else if (ch == 27) {
          return;
        }
        continue;
      }
      bool chosen = false;
      for (size_t i = 0; i < choices.size() && !chosen; ++i)
        if (choices[i].hotScan == ch) {
          chosen = true;
          if (choose(int(i))) return;
        }
      // A key that chose an item without closing the menu must not also reach pointerKey.
      if (chosen) continue;
      if (functionKeysWindow && ch >= altF1Scan && ch <= altF10Scan)
        showFunctionKeys();
      else
        pointerKey(ch);
    } else if (buttonPressed(1)) {
      return;
    }
  }
}

}  // namespace Voxed
