// The key decoder and the single-line editor in which everything typed in Voxed
// is typed. A left click acts as Enter, a right click as Esc; F1..F10 type the
// value of their function-key slot.
#pragma once

#include <string>

namespace Voxed {

// Reads one key or mouse press: waits with the cursor shape of the first letter
// ("S" normal, "B" block, "O" hidden), leaves the shape of the second. Returns
// the action; `ch` is the character (the scan code when `extended`).
int readEditKey(char cursorWhileWaiting, char cursorAfter, unsigned char& ch, bool& extended);

// Edits the text in a field of maxLength characters, visibleWidth of them shown
// from column x of row y, padded with `fill`. Writes at the hardware cursor in
// the text colours the caller has set. Ends with Enter or Esc (`escaped`); the
// result loses its trailing fill characters.
void editLine(std::string& text, bool& escaped, int visibleWidth, int maxLength, int x, int y,
              char fill);

// The cursor shapes the editor uses.
void setEditCursor(char shape);

}  // namespace Voxed
