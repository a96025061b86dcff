/*
 * Defines the shared globals and keeps the selection, as a screen row and not as an index. Row r
 * stands for menu.entries[r - 2]. The row itself is private to these functions, so it changes only
 * through selectRow, which moves the mouse pointer along.
 */
#include "runpick/app/state.h"

#include "ui/mouse/mouse.h"

namespace Runpick {

int errorCode = 0;
bool standAlone = true;
bool noSaver = false;
std::string tempDir;
std::string menuName;
std::string iniName;
std::string programDir;
std::string startDir;
KeySlotFile::KeySlots keySlots;
MenuFile::Menu menu;
std::array<uint8_t, imageRows * imageCols * 2> screenImage{};

bool insertMode = true;
bool functionKeysShown = false;
bool awake = true;
bool quit = false;
int64_t lastActivity = 0;
int64_t lastSaverMove = 0;
int promptEnd = 1;
int promptLength = 0;

namespace {
// Row 2 is the first entry or, in an empty menu, the Close row.
int selected = 2;
}

int entryCount() { return int(menu.entries.size()); }

int selectedRow() { return selected; }

void selectRow(int row, bool toColumn3) {
  selected = row;
  // 8 mouse units to a cell: row 5 is y 32, column 3 is x 16.
  Mouse::mouseSetPos(toColumn3 ? 16 : (Mouse::mouseCol - 1) * 8, (row - 1) * 8);
}

const MenuFile::MenuEntry* selectedEntry() {
  if (selected < 2 || selected > entryCount() + 1) return nullptr;
  return &menu.entries[size_t(selected - 2)];
}

}  // namespace Runpick
