/*
 * Drawing goes into one shared buffer of colour numbers, a byte per pixel, kept in a State object
 * that is built on first use. Shapes are shifted from viewport to screen coordinates and reach the
 * buffer through plot, which does the bounds check and the clipping. The drawing routines do not
 * ask whether graphics mode is active. Setup and viewport errors are stored until graphResult
 * fetches them. For display or a PNG, composeScreen copies the buffer and adds the pointer, while
 * colours are looked up separately in currentPalette.
 */
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/font.h"
#include "platform/graphics/pointer.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/window.h"
#include "platform/machine/bios.h"
#include "platform/machine/machine.h"
#include "platform/script/script.h"

namespace Graphics {

namespace {

const Rgb egaColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

struct Viewport {
  int x1 = 0, y1 = 0, x2 = screenWidth - 1, y2 = screenHeight - 1;
  bool clip = true;
};

struct State {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(screenWidth) * screenHeight, 0);
  bool active = false;
  bool windowOpen = false;
  int textMode = 3;  // the video mode that closing the graphics goes back to
  int result = resultOk;
  int background = 0;
  int fillColour = 15;
  int colour = 15;
  Viewport view;
  // Moves on when the picture's data changes or is reset; activity below also counts drawing calls
  // that altered nothing.
  uint64_t generation = 0;
  uint64_t activity = 0;
};

State& state() {
  static State s;
  return s;
}

bool noDisplay() {
  const char* d = std::getenv("QL_DISPLAY");
  return d && std::strcmp(d, "none") == 0;
}

bool scripted() {
  const char* s = std::getenv("QL_SCRIPT");
  return s && *s;
}

const int egaHighMode = 0x10;  // the BIOS video mode of 640 x 350 in 16 colours

int clampColour(int c) { return c & 0x0F; }

// A pixel in screen coordinates, kept within the viewport when clipping.
void plot(int sx, int sy, int colour) {
  State& s = state();
  if (sx < 0 || sy < 0 || sx >= screenWidth || sy >= screenHeight) return;
  // Both edges of the viewport belong to it, so x2 and y2 can still be drawn.
  if (s.view.clip && (sx < s.view.x1 || sx > s.view.x2 || sy < s.view.y1 || sy > s.view.y2)) return;
  uint8_t& p = s.pixels[size_t(sy) * screenWidth + sx];
  uint8_t c = uint8_t(clampColour(colour));
  // Repainting a pixel in its own colour leaves the generation alone, so an unchanged picture
  // keeps its number.
  if (p != c) {
    p = c;
    ++s.generation;
  }
}

// Every drawing operation counts as a change of what the screen shows, for the
// front ends that wait for a quiet screen.
void drawn() {
  ++state().activity;
  machine::noteScreenChange();
}

void writePng(const std::string& hostPath) { savePng(hostPath); }

// A program that ends in graphics mode (after a fatal error, say) leaves the
// shared machine in its text mode for the programs after it.
void closeAtExit() {
  if (state().active) closeGraphics();
}

}  // namespace

int registerDriver() {
  // Set before the display checks, so scripts have the PNG writer even when no driver is reported.
  script::setPngWriter(writePng);
  if (noDisplay()) return resultNotDetected;
  if (scripted() || windowDisplayAvailable()) return driverEga;
  return resultNotDetected;
}

void initGraphics(int driver, int mode, const std::string&) {
  State& s = state();
  if (driver != driverEga) {
    s.result = resultInvalidDriver;
    return;
  }
  if (mode != modeEgaHigh) {
    s.result = resultInvalidMode;
    return;
  }
  if (noDisplay()) {
    s.result = resultNotDetected;
    return;
  }
  std::fill(s.pixels.begin(), s.pixels.end(), 0);
  s.view = Viewport{};
  s.background = 0;
  s.fillColour = s.colour = 15;
  ++s.generation;
  // A scripted run draws into the buffer without a window. A repeated initialisation keeps the
  // window it already has.
  if (!scripted() && !s.windowOpen) {
    if (!openWindow()) {
      s.result = resultNotDetected;
      return;
    }
    s.windowOpen = true;
  }
  // The static registers the handler once. state() was built earlier in this call, so at exit the
  // handler runs before that object is destroyed.
  static bool exitHandler = std::atexit(closeAtExit) == 0;
  (void)exitHandler;
  // Saved only on entry from text mode; a second initialisation would otherwise record the
  // graphics mode as the one to go back to.
  if (!s.active) s.textMode = machine::videoMode();
  machine::setVideoMode(egaHighMode);
  s.active = true;
  s.result = resultOk;
}

void closeGraphics() {
  State& s = state();
  if (s.windowOpen) closeWindow();
  s.windowOpen = false;
  if (s.active) machine::setVideoMode(s.textMode);
  s.active = false;
}

bool graphicsActive() { return state().active; }

int graphResult() {
  // Reading the result also clears it, so a second call reports resultOk; a caller that needs the
  // code twice has to keep it.
  int r = state().result;
  state().result = resultOk;
  return r;
}

std::string graphErrorMessage(int code) {
  switch (code) {
    case resultOk: return "No error";
    case resultNotInitialised: return "Graphics not initialized";
    case resultNotDetected: return "Graphics hardware not detected";
    case resultInvalidDriver: return "Invalid graphics driver";
    case resultInvalidMode: return "Invalid graphics mode";
    default: return "Graphics error (" + std::to_string(code) + ")";
  }
}

void setBackgroundColour(int colour) {
  drawn();
  state().background = clampColour(colour);
  ++state().generation;
}

void setFillColour(int colour) { state().fillColour = clampColour(colour); }

void bar(int x1, int y1, int x2, int y2) {
  drawn();
  const State& s = state();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int ox = s.view.x1, oy = s.view.y1;
  // Cutting the rectangle to the screen first bounds the loops however large the arguments are;
  // plot then applies the viewport if clipping is on.
  int left = std::max(x1 + ox, 0), right = std::min(x2 + ox, screenWidth - 1);
  int top = std::max(y1 + oy, 0), bottom = std::min(y2 + oy, screenHeight - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) plot(x, y, s.fillColour);
}

void setColour(int colour) { state().colour = clampColour(colour); }

// A line is drawn along its major axis: at step i of n the minor coordinate is
// the start's plus i x (its distance) / n, rounded half up. Only the steps whose
// major coordinate lies on the screen (and with clipping inside the viewport) are
// visited, so a line far outside costs nothing.
void line(int x1, int y1, int x2, int y2) {
  drawn();
  const State& s = state();
  const int ox = s.view.x1, oy = s.view.y1;
  // 64-bit arithmetic keeps the sums and differences of extreme int coordinates from overflowing.
  int64_t ax = int64_t(x1) + ox, ay = int64_t(y1) + oy, bx = int64_t(x2) + ox, by = int64_t(y2) + oy;
  int64_t dx = bx - ax, dy = by - ay;
  // An exact diagonal is not steep and steps along x.
  bool steep = std::llabs(dy) > std::llabs(dx);
  int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  // Both ends coincide; handled apart because n is a divisor below.
  if (n == 0) {
    if (ax >= 0 && ay >= 0 && ax < screenWidth && ay < screenHeight) plot(int(ax), int(ay), s.colour);
    return;
  }
  int64_t majorStart = steep ? ay : ax, majorStep = (steep ? dy : dx) > 0 ? 1 : -1;
  int64_t minorStart = steep ? ax : ay, minorDistance = steep ? dx : dy;
  int64_t low = 0, high = steep ? screenHeight - 1 : screenWidth - 1;
  if (s.view.clip) {
    low = std::max<int64_t>(low, steep ? s.view.y1 : s.view.x1);
    high = std::min<int64_t>(high, steep ? s.view.y2 : s.view.x2);
  }
  // The steps i in 0..n whose major coordinate majorStart + i * majorStep is in low..high.
  int64_t iFirst = majorStep > 0 ? low - majorStart : majorStart - high;
  // With x from -10 to 700 and the full screen visible, i runs from 10 to 649. Drawn the other
  // way, from 700 to -10, it runs from 61 to 700. A line wholly outside gives iFirst > iLast and
  // draws nothing.
  int64_t iLast = majorStep > 0 ? high - majorStart : majorStart - low;
  iFirst = std::max<int64_t>(iFirst, 0);
  iLast = std::min(iLast, n);
  for (int64_t i = iFirst; i <= iLast; ++i) {
    int64_t major = majorStart + i * majorStep;
    // Adding n before dividing by 2n rounds to nearest. For a distance of 2 over n = 4 steps the
    // offsets are 0, 1, 1, 2, 2. The sign is applied afterwards, so halves round away from the
    // start in both directions.
    int64_t offset = (2 * i * std::llabs(minorDistance) + n) / (2 * n);
    int64_t minor = minorStart + (minorDistance < 0 ? -offset : offset);
    int64_t x = steep ? minor : major, y = steep ? major : minor;
    // Checked while still 64-bit, before the narrowing to int could wrap a distant coordinate onto
    // the screen.
    if (x >= 0 && y >= 0 && x < screenWidth && y < screenHeight) plot(int(x), int(y), s.colour);
  }
}

void putPixel(int x, int y, int colour) {
  drawn();
  const State& s = state();
  plot(x + s.view.x1, y + s.view.y1, colour);
}

int getPixel(int x, int y) {
  const State& s = state();
  // The viewport only shifts the origin here; its clip flag does not limit reading, and a point
  // off the screen reads as 0.
  int sx = x + s.view.x1, sy = y + s.view.y1;
  if (sx < 0 || sy < 0 || sx >= screenWidth || sy >= screenHeight) return 0;
  return s.pixels[size_t(sy) * screenWidth + sx];
}

void setViewport(int x1, int y1, int x2, int y2, bool clip) {
  State& s = state();
  // A viewport that leaves the screen or has its corners swapped is refused, and the previous one
  // stays in force.
  if (x1 < 0 || y1 < 0 || x2 >= screenWidth || y2 >= screenHeight || x1 > x2 || y1 > y2) {
    s.result = resultError;
    return;
  }
  s.view = Viewport{x1, y1, x2, y2, clip};
}

// A saved area: width and height as two little-endian 16-bit words, then one byte
// per pixel, row by row.
size_t imageSize(int x1, int y1, int x2, int y2) {
  // Both corners are included and may come in either order: (0,0) to (7,13) needs 4 + 8 * 14 = 116
  // bytes.
  size_t w = size_t(std::abs(x2 - x1) + 1), h = size_t(std::abs(y2 - y1) + 1);
  return 4 + w * h;
}

void getImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  image.assign(imageSize(x1, y1, x2, y2), 0);
  image[0] = uint8_t(w);
  image[1] = uint8_t(w >> 8);
  image[2] = uint8_t(h);
  image[3] = uint8_t(h >> 8);
  // Parts of the area that lie off the screen are stored as colour 0, so the image keeps its full
  // size.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image[4 + size_t(y) * w + x] = uint8_t(getPixel(x1 + x, y1 + y));
}

void putImage(int x, int y, const std::vector<uint8_t>& image) {
  drawn();
  if (image.size() < 4) return;
  int w = image[0] | image[1] << 8, h = image[2] | image[3] << 8;
  // An image shorter than its own header promises is not drawn at all, which keeps the loop inside
  // the vector.
  if (image.size() < 4 + size_t(w) * h) return;
  const State& s = state();
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) plot(x + c + s.view.x1, y + r + s.view.y1, image[4 + size_t(r) * w + c]);
}

void writeCharCell(int column, int row, uint8_t code, int colour) {
  drawn();
  if (column < 1 || column > textColumns || row < 1 || row > textRows) return;
  State& s = state();
  bool clip = s.view.clip;
  s.view.clip = false;  // the display BIOS knows no viewport
  const Glyph& g = textFont().glyphs[code];
  // Cells count from 1 and ignore the viewport's origin: column 2, row 3 starts at pixel (8, 28).
  int x0 = (column - 1) * glyphWidth, y0 = (row - 1) * glyphHeight;
  // Clear bits are painted in colour 0, so the cell's former contents are replaced.
  for (int r = 0; r < glyphHeight; ++r)
    for (int c = 0; c < glyphWidth; ++c) plot(x0 + c, y0 + r, (g[r] & (0x80 >> c)) ? colour : 0);
  // The program's own clip setting is put back for the drawing that follows.
  s.view.clip = clip;
}

void composeScreen(std::vector<uint8_t>& pixels) {
  // The pointer is drawn into this copy, so it never enters the buffer that getPixel and getImage
  // read.
  pixels = state().pixels;
  PointerImage pointer;
  if (currentPointer(pointer)) drawPointer(pixels, pointer);
}

std::vector<Rgb> currentPalette() {
  std::vector<Rgb> palette(egaColours, egaColours + 16);
  // Only entry 0 follows the background colour, so changing it recolours all pixels of value 0
  // without touching the buffer.
  palette[0] = egaColours[state().background];
  return palette;
}

uint64_t screenGeneration() { return state().generation; }

uint64_t drawingActivity() { return state().activity; }

bool savePng(const std::string& hostPath) {
  std::vector<uint8_t> pixels;
  composeScreen(pixels);
  return writeIndexedPng(hostPath, screenWidth, screenHeight, currentPalette(), pixels);
}

}  // namespace Graphics
