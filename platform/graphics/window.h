// The window that shows the graphics screen on the host's display (SDL2), and the
// keyboard and mouse input it hands to the virtual PC while it is open.
#pragma once

namespace Graphics {

// True when a display can show a window.
bool windowDisplayAvailable();
bool openWindow();
void closeWindow();
bool windowOpen();

// Handles the window's events (waiting up to waitMs milliseconds for the first),
// passes keys and mouse actions on, and shows the screen when it has changed.
void pumpWindow(int waitMs);

}  // namespace Graphics
