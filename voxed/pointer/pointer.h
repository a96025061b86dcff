// How Voxed uses the mouse: the pointer is its cursor (a software text pointer
// that shows the cell under it in light red on black), and button presses are
// counted by the driver between queries.
#pragma once

namespace Voxed {

// The driver is installed, and answers its reset.
bool mouseDriverPresent();
bool mouseDriverResets();

void pointerHide();
void pointerShow();
// The text pointer: the cell keeps its character, shown light red on black.
void setTextPointer();
// The pointer moves over the 80 x 25 cells of 8 x 8 pixels: x 1..632, y 1..192.
void setPointerRanges();

// The cell under the pointer.
void pointerCell(int& column, int& row);
// Puts the pointer on a cell.
void setPointerCell(int column, int row);

// Whether the button (0 left, 1 right) was pressed since the last query; the
// cell of the last press.
bool buttonPressed(int button, int& column, int& row);
bool buttonPressed(int button);
// Forgets the presses counted so far of both buttons.
void drainButtonPresses();

}  // namespace Voxed
