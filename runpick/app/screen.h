// Runpick's screen: the frame with the entry titles on the left and the help
// text in the right pane, the clock, the command line on row 25, the
// function-keys window and the Pipewin label. Everything is drawn through
// FastVideo on its current target.
#pragma once

#include <cstdint>
#include <functional>

namespace Runpick {

// Attributes.
const uint16_t attrFrame = 0x78;
const uint16_t attrTitle = 0x7F;
const uint16_t attrText = 0x70;
const uint16_t attrSelected = 0x1F;
const uint16_t attrHeader = 0x4F;

const int closeLabelWidth = 19;
const int paneLeft = 25, paneTop = 2, paneRight = 79, paneBottom = 23;

// The empty frame of the menu page, and the header centred in its top line.
void drawFrame();
void drawHeader();

void drawClock();

// Writes row 25 for the selected row (changing to the start directory and then
// to the entry's default directory, with a beep when that cannot be entered),
// sets promptEnd and puts the cursor after the parameters.
void drawPromptLine();
void drawPromptLineFor(int row);

// Titles, right pane, Close label, the selection, the command line and the clock.
void drawSelection();
void drawSelectionFor(int row);

// Runs `draw` with FastVideo's target on the menu page in image rows 26-50.
void onImagePage(const std::function<void()>& draw);

// Whole-screen copies between the screen and the image, from image row `imageRow` on.
void saveScreen(int imageRow);
void restoreScreen(int imageRow);

void openFunctionKeysWindow();
// Redraws the menu under the window, keeping the command line and the cursor.
void closeFunctionKeysWindow();

void drawPipewinLabel();

}  // namespace Runpick
