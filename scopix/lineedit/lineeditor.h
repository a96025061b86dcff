// A one-line editor in the text cells of Scopix's graphics screen. The mouse
// pointer is its text cursor (an underline in insert mode, a block in overwrite
// mode); Enter or the left button end the edit, Esc or the right button cancel it,
// and F1..F10 type the value of a function-key slot.
#pragma once

#include <string>

namespace Scopix {

// Edits text in place, showing `width` characters from text column `column` of
// `row`; escaped tells whether the edit was cancelled. The pointer is held on
// pixel row 1, so the cursor shapes show over text row 1.
void editLineGraphics(std::string& text, bool& escaped, int width, int maxLength, int column,
                      int row, char fill);

// Waits for a key or a button and returns its edit action; the pointer shows the
// cursor shape of the mode while it waits.
int getEditKey(bool insert, char& character);

}  // namespace Scopix
