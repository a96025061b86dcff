// The waveform plot of the current view, the marked range, the crosshair that
// follows the mouse, and the position and amplitude readout on row 1.
#pragma once

#include <string>

namespace Scopix {

// Draws the plot area for the view and puts the crosshair at its left edge. The
// right button or Esc during the drawing ends it and sets quitViewer.
void plotView();

void highlightMarkedRange(bool fill);
void unhighlightMarkedRange();

// Moves the crosshair to (nx, ny), restoring the pixels under its old lines.
void moveCrosshair(int nx, int ny);

// Removes the crosshair (restoring what it covered), and draws it again after
// saving what it covers now.
void removeCrosshair();
void drawCrosshair();

// The readout text for the crosshair, and its writing on row 1.
std::string statusReadoutText();
void writeStatusReadout();

}  // namespace Scopix
