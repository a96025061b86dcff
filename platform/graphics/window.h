// The window that shows the graphics screen on the host's display (SDL2). While it
// is open it is the machine's front end: the program's polls take its events, keys
// go into the BIOS keyboard ring and mouse moves and buttons into the mouse
// driver, and the screen is shown again when it has changed.
#pragma once

namespace Graphics {

// True when a display can show a window.
bool windowDisplayAvailable();
bool openWindow();
void closeWindow();
bool windowOpen();

}  // namespace Graphics
