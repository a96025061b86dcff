// Text in the 8 x 14 character cells of Scopix's graphics screen.
#pragma once

#include <string>

namespace Scopix {

const char fullBlock = char(219);

// Console output into the graphics screen: each character shows its glyph in the
// colour on a black cell (a full block in colour 7 erases a cell of row 1); text
// that passes column 80 goes on at the next row. The text cursor ends after the
// last character.
void writeText(int column, int row, const std::string& text, int colour);
int textCursorColumn();
// The colour the last text was written in.
int currentTextColour();

// One cell per character in the foreground colour on the background colour.
void writeCells(int column, int row, const std::string& text, int foreground, int background);

// Row 1 erased with full blocks from column 1 on.
void eraseRow1(int cells = 80);

// `lead` in colour 4 at column 1 of row 1, then `text` in colour 7, padded with
// full blocks so that the two cover at least `cover` cells.
void writeRow1Message(const std::string& lead, const std::string& text, size_t cover);

}  // namespace Scopix
