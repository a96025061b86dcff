// Runpick's event loop: the selection follows the pointer's row and the cursor
// keys, row 25 is edited, Enter or the left button launch the selected entry,
// Esc or the right button leave.
#pragma once

namespace Runpick {

// Draws the menu page into the image, shows it and sets up mouse and cursor.
void showMenu();

// Runs until the quit flag is set.
void eventLoop();

// Puts the mouse driver back to Runpick's settings: pointer hidden, confined to
// the menu rows.
void resetMouse();

}  // namespace Runpick
