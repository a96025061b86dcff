// Scopix's mouse pointer shapes (16 words screen mask, then 16 words cursor mask,
// hot spot at column 8 of row 0): the arrow, and the block and underline text
// cursors of the line editor, which a pointer at pixel column 8c puts over text
// column c.
#pragma once

#include <cstdint>

namespace Scopix {

using CursorShape = uint16_t[32];

extern const CursorShape arrowCursorShape;
extern const CursorShape blockCursorShape;
extern const CursorShape underlineCursorShape;

void setGraphicsCursor(const CursorShape& shape);
void showBlockCursor();
void showUnderlineCursor();

}  // namespace Scopix
