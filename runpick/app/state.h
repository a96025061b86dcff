// Runpick's program state: the globals that the frame, the screen, the event
// loop and the launch share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runpick/keyslot/keyslotfile.h"
#include "runpick/menufile/menufile.h"

namespace Runpick {

extern int errorCode;  // 0 = none
extern bool standAlone;
extern bool noSaver;  // /NS
extern std::string tempDir;     // absolute, with a trailing "\"
extern std::string menuName;    // upper-cased; ".MNU" appended before the file is read
extern std::string iniName;     // <menu>.INI, in tempDir
extern std::string programDir;  // with a trailing "\"
extern std::string startDir;
extern KeySlotFile::KeySlots keySlots;
extern MenuFile::Menu menu;

// The 50 x 80 screen image: rows 1-25 hold the screen during a launch, rows 26-50
// the menu page at start and the screen while the saver runs; row 50 holds
// screen row 25 while the right pane is redrawn under a kept command line.
const int imageRows = 50;
const int imageCols = 80;
extern std::array<uint8_t, imageRows * imageCols * 2> screenImage;

// Event loop state.
extern bool insertMode;
extern bool functionKeysShown;
extern bool awake;  // false while the screen saver runs
extern bool quit;
// Milliseconds of machine::monotonicMs, so that midnight does not count.
extern int64_t lastActivity;
extern int64_t lastSaverMove;
extern int promptEnd;       // first column of the editable text on row 25
extern int promptLength;    // length of the prompt "<current directory>> "

int entryCount();
// The selected screen row, 2..n+2 (row r selects entry r - 1, row n + 2 is Close).
int selectedRow();
// Selects the row and puts the mouse pointer on it, at the column of its last
// placing (column 3 when `toColumn3`).
void selectRow(int row, bool toColumn3 = false);
// The selected entry, or nullptr on the Close row.
const MenuFile::MenuEntry* selectedEntry();

}  // namespace Runpick
