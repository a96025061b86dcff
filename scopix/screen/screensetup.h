// The set-up of Scopix's graphics screen and its fixed layout: status row, plot
// area, file information bar and command bar; leaving and re-entering graphics
// around child programs.
#pragma once

#include <string>

namespace Scopix {

// The command bar's text and the pixel columns (both ends included) of its words.
extern const char* const commandBarText;

enum class Command { none, unit, write, play, zoomIn, zoomOut, pageLeft, pageRight, halfLeft, halfRight, gotoPosition, help };
Command commandAt(int pixelColumn);

// The file information bar's text for the file shown.
std::string fileInfoText();

// The display has no retrace to wait for: switching modes is safe at any moment.
void waitVerticalRetrace();

// Registers the graphics driver; without a display, writes "EGA/VGA: " and the
// library's message on the text screen and ends the program with exit code 1.
void registerEgaVgaDriver();

// Graphics mode again after a child program: EGA high resolution, background 0.
void enterGraphics();

// The whole set-up before the first plot, ending with the first plot.
void setUpScreen();

// Back to 80 x 25 colour text mode.
void leaveGraphics();

// The screen into and out of screenHalves (pixel rows 0..174 and 175..349).
void saveScreenHalves();
void restoreScreenHalves();

// The mouse as the viewer uses it: reset, its ranges over the plot area and the
// command bar, the arrow pointer.
void resetViewerMouse();

// Waits until none of the mouse buttons in the mask (1 left, 2 right) is down.
void waitButtonsReleased(int mask);

// Hides the pointer when it is shown in the command bar row.
void hidePointer();

}  // namespace Scopix
