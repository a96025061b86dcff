// The console device of the virtual PC: text that a program writes to a standard
// output or error that is the console appears on the screen at the BIOS cursor of
// page 0, as the BIOS teletype writes it: CR to the left edge, LF a row down,
// BS a column back (nothing erased), BEL a beep of the speaker, TAB blanks up to
// the next multiple of 8, a character in the cell (its attribute kept) and the
// cursor on, wrapping after column 80; below row 25 the screen scrolls up one row
// and the new row is blank in light grey on black.
#pragma once

#include <cstdint>
#include <string_view>

namespace machine {

// Writes PC characters at the cursor.
void teletype(std::string_view pcText);

// Video BIOS function 06h over the whole screen: every row one up, the bottom row
// blank in the attribute.
void scrollTextUp(uint8_t attr);

}  // namespace machine
