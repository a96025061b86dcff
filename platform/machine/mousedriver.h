// The mouse driver of the virtual PC (interrupt 33h functions 0 to 0Ah). Positions
// are the driver's pixels: in text mode each cell is 8 x 8 pixels (640 x 200).
// QL_MOUSE=none at session start means there is no driver.
#pragma once

#include <cstdint>

namespace machine {

// Buttons: 0 left, 1 right, 2 middle; the button bits are 1, 2 and 4.

// The interrupt 33h vector and the first byte of its handler, as a program sees
// them. Without a driver the vector is 0000:0000.
struct InterruptVector {
  uint16_t segment;
  uint16_t offset;
  uint8_t firstByte;
};
InterruptVector mouseVector();

// Function 0: resets the driver (pointer hidden, centred, full ranges, counters
// cleared, default pointers). Returns FFFFh with the button count, or 0 without a driver.
uint16_t mouseDriverReset(uint16_t& buttons);
void mouseDriverShow();  // function 1: hide counter + 1, at most 0
void mouseDriverHide();  // function 2: hide counter - 1
// Function 3 (polls first): button bits and position.
void mouseDriverStatus(uint16_t& buttons, uint16_t& x, uint16_t& y);
// Function 4: moves the pointer, kept inside the ranges.
void mouseDriverSetPos(int x, int y);
// Function 5 (polls first): current buttons, presses of the button since the last
// call and the position of the last one; the count is cleared.
void mouseDriverPressInfo(int button, uint16_t& buttons, uint16_t& count, uint16_t& x, uint16_t& y);
// Function 6: the same for releases.
void mouseDriverReleaseInfo(int button, uint16_t& buttons, uint16_t& count, uint16_t& x,
                            uint16_t& y);
void mouseDriverXRange(int min, int max);  // function 7 (swapped when min > max)
void mouseDriverYRange(int min, int max);  // function 8
// Function 9: graphics pointer, 16 words screen mask then 16 words cursor mask.
void mouseDriverGraphicsCursor(int hotX, int hotY, const uint16_t masks[32]);
// Function 0Ah: text pointer; type 0 software (the cell becomes
// (cell AND screenMask) XOR cursorMask), type 1 hardware.
void mouseDriverTextCursor(int type, uint16_t screenMask, uint16_t cursorMask);

// The front end's side: the pointer went to (x, y) (kept inside the ranges) with
// these buttons down; presses and releases are counted from the change.
void mouseInput(int x, int y, int buttons);

// The pointer as the front end draws it.
struct PointerView {
  bool installed;
  bool shown;
  int x, y;
  int textCursorType;
  uint16_t screenMask, cursorMask;
};
PointerView pointerView();

}  // namespace machine
