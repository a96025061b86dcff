// The graphics library of the virtual PC: an EGA screen of 640 x 350 pixels in 16
// colours, with the drawing operations that the graphics programs use, text in
// 8 x 14 character cells, and saved screen areas.
//
// The screen is a framebuffer in memory. When the graphics are initialised it is
// shown in a window on the host's display; under a test script (QL_SCRIPT) no
// window is opened and the framebuffer is seen only through its PNG dump. With
// neither a display nor a script, registering the driver fails.
//
// Drawing coordinates are relative to the viewport; pixels outside the screen, and
// with clipping on outside the viewport, are left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Graphics {

const int screenWidth = 640;
const int screenHeight = 350;
const int textColumns = 80;
const int textRows = 25;

// The driver and mode that the library offers.
const int driverEga = 3;
const int modeEgaHigh = 1;

// Result codes of the library (graphResult); 0 is success.
enum ResultCode {
  resultOk = 0,
  resultNotInitialised = -1,
  resultNotDetected = -2,
  resultInvalidDriver = -4,
  resultInvalidMode = -10,
  resultError = -11,
};

// Registers the EGA/VGA driver: the driver number, or a negative result code when
// there is no display to show the graphics on.
int registerDriver();

// Switches to the driver's graphics mode: clears the screen to colour 0, resets the
// viewport, colours and background, and opens the window. Sets the result code.
void initGraphics(int driver, int mode, const std::string& driverPath);
// Leaves graphics mode and closes the window.
void closeGraphics();
bool graphicsActive();

// The result code of the last operation that sets one; reading it resets it to 0.
int graphResult();
std::string graphErrorMessage(int code);

// The colour that pixels of colour 0 show as (a palette change, not a redraw).
void setBackgroundColour(int colour);

void setFillColour(int colour);  // solid fill
void bar(int x1, int y1, int x2, int y2);
void setColour(int colour);
void line(int x1, int y1, int x2, int y2);
void putPixel(int x, int y, int colour);
int getPixel(int x, int y);  // 0 outside the screen

void setViewport(int x1, int y1, int x2, int y2, bool clip);

// Saved screen areas: imageSize bytes hold the rectangle (x1, y1)-(x2, y2).
size_t imageSize(int x1, int y1, int x2, int y2);
void getImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image);
void putImage(int x, int y, const std::vector<uint8_t>& image);  // plain copy

// The display BIOS's character output in graphics mode: the glyph of `code` in
// `colour` on a black cell, at text column 1..80 and row 1..25 of the screen.
void writeCharCell(int column, int row, uint8_t code, int colour);

// The screen as the user sees it (the mouse pointer included when it is shown),
// written as an indexed PNG file. False when it cannot be written.
bool savePng(const std::string& hostPath);

}  // namespace Graphics
