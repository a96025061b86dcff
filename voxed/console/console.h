// Voxed's standard text output: characters written at the hardware cursor in
// the current text colours, inside a text window (the whole screen unless one
// is set), wrapping at its right edge and scrolling it at its bottom.
#pragma once

#include <cstdint>
#include <string>

namespace Voxed {

extern uint8_t textAttr;  // background x 16 + foreground of what is written

void setTextColours(int fore, int back);

// Confines the output to the window (1-based screen cells) and puts the cursor
// at its top left corner.
void textWindow(int left, int top, int right, int bottom);
// Fills the window with blanks in the text colours; the cursor to its top left.
void clearWindow();

// The cursor at a cell of the screen.
void gotoCell(int column, int row);

// Writes the text at the cursor; "\n" moves the cursor down a line, "\r" back to
// the window's left column.
void writeText(const std::string& text);
// The text, then a new line at the window's left column.
void writeLine(const std::string& text = std::string());

}  // namespace Voxed
