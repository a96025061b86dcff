// Scopix's viewer: the graphics screen, the crosshair following the mouse, and the
// keys and clicks that run the commands, until the user quits.
#pragma once

namespace Scopix {

// Runs the viewer; returns with the screen in 80 x 25 colour text mode.
void runViewer();

// Enter or a left click: a command of the command bar when the pointer is there,
// else the assignment of the crosshair's position to a function-key slot.
void handleEnter();

}  // namespace Scopix
