// Mouse: the calls of the mouse driver (interrupt 33h) that the interactive
// programs use. Positions are the driver's pixels; in text mode a cell is 8 x 8.
// mousePresent must be asked before any other call.
#pragma once

#include <cstdint>

namespace Mouse {

// The text cell (from 1) of the position last given to mouseSetPos; only
// mouseSetPos changes them.
extern uint8_t mouseCol;
extern uint8_t mouseRow;

// Unit initialisation; does nothing.
void mouseInit();

// True when the interrupt 33h vector has a non-zero offset and segment and does not
// point at an IRET (CFh).
bool mousePresent();
bool vectorHasDriver(uint16_t segment, uint16_t offset, uint8_t firstByte);

void mouseReset(uint16_t& status, uint16_t& buttons);  // function 0: FFFFh installed
void mouseSetXRange(uint16_t min, uint16_t max);       // function 7
void mouseSetYRange(uint16_t min, uint16_t max);       // function 8
void mouseSetPos(uint16_t x, uint16_t y);              // sets mouseCol, mouseRow; function 4
void mouseHide();                                      // function 2
void mouseShow();                                      // function 1
// Function 3: buttons (bit 0 left, bit 1 right, bit 2 middle) and position.
void mouseGetPos(uint16_t& buttons, uint16_t& x, uint16_t& y);
// Function 5: button 0 left, 1 right; the current buttons, the presses of that
// button since the last call, and where the last one was.
void mouseButtonPress(uint16_t button, uint16_t& status, uint16_t& count, uint16_t& x, uint16_t& y);
// Function 9: the graphics pointer (hot spot; 16 words screen mask, 16 words
// cursor mask).
void mouseGraphicsCursor(int16_t hotX, int16_t hotY, const uint16_t masks[32]);
// Function 0Ah: the text pointer; type 0 software with its masks, 1 hardware.
void mouseTextCursor(uint16_t type, uint16_t screenMask, uint16_t cursorMask);

}  // namespace Mouse
