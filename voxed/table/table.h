// The editor screen's table of the instrument's rows (screen rows 2..24), the
// status line (row 25), and the keys that move the pointer or page the table.
#pragma once

#include <cstdint>

namespace Voxed {

extern int currentView;      // viewSample, viewController or viewEnvelope
extern int32_t topLine;      // row number shown on screen row 4
extern int32_t currentLine;  // row number of the current row
extern int32_t shownRows;    // rows the last drawTable drew (0..21)

// The nine menu names on row 1, each with its first letter red.
void drawMenuBar();

// Draws the table of the current view from topLine on; with headers, also the
// view's menu name highlighted and its column headers.
void drawTable(bool withHeaders);
// The table area without an instrument.
void clearTable();
void showStatusLine();

void pointerToLineStart();
void pointerToLineEnd();
void pointerUp();
void pointerDown();
void pointerPrevStop();
void pointerNextStop();
void pageUp();
void pageDown();

// Runs the pointer or paging operation of a scan code (Home, End, arrows, PgUp,
// PgDn); false for any other scan code.
bool pointerKey(int scan);

}  // namespace Voxed
