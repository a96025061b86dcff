// CursorShape: hides, shows and shapes the hardware text cursor through the video
// BIOS, with the scan lines of the normal cursor of the detected adapter.
#pragma once

#include <cstdint>

namespace CursorShape {

// The scan lines of the normal cursor, fixed at initialisation.
extern uint8_t cursorStartLine;
extern uint8_t cursorEndLine;

void hideCursor();    // the shape read back and set again with bit 5 of the start line set
void showCursor();    // the same with the start line cut to its low five bits
void blockCursor();   // lines 0 to cursorEndLine
void normalCursor();  // lines cursorStartLine to cursorEndLine

// Unit initialisation: the lines for the graphics library's display driver number.
void initCursorShape();
// The lines for a driver number: 1-5 (CGA, MCGA, EGA) 6 and 7, 9 (VGA) 8 and 9,
// any other 11 and 12.
void initCursorShapeFor(int driverNumber);

}  // namespace CursorShape
