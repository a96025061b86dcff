// The modal loop of Voxed's menus: the File and Play menus and the small
// choosers of the Add menu.
#pragma once

#include <functional>
#include <vector>

namespace Voxed {

// The scan code of Alt with a letter.
int altScan(char letter);
const int altF1Scan = 0x68, altF10Scan = 0x71;

struct MenuChoice {
  int row, firstColumn, lastColumn;  // the cells that choose it
  int hotScan;                       // scan code of its Alt key
};

// The cells in which a press that hits no choice is ignored.
struct MenuArea {
  int left, top, right, bottom;
};

// Runs the menu until it closes: a left press on a choice, or its Alt key, runs
// choose(i), which tells whether the menu closes after it; a left press outside
// the area, the right button or Esc close it. Enter acts as a press where the
// pointer is; the pointer and paging keys work; with `functionKeysWindow`,
// Alt-F1..Alt-F10 open the function-keys window.
void runMenu(const std::vector<MenuChoice>& choices, MenuArea area,
             const std::function<bool(int choice)>& choose, bool functionKeysWindow = false);

}  // namespace Voxed
