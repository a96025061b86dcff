/*
 * Paints the waveform and the marked range and lays a crosshair over the finished pixels. plotView
 * sets the scales on which the later conversions between file position, column and amplitude rest,
 * fills the background and the marked band, draws the frames over them and adds the crosshair
 * last. The colours under the crosshair live in view.columnSave and view.rowSave, so code that
 * recolours plot pixels must update these too or take the crosshair off first.
 */
#include "scopix/screen/plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/keyboard.h"
#include "scopix/bytefile/bytefile.h"
#include "scopix/screen/screensetup.h"
#include "scopix/screen/textcells.h"
#include "scopix/screen/waveform.h"
#include "scopix/state/positions.h"
#include "scopix/state/scopixstate.h"
#include "ui/mouse/mouse.h"

namespace Scopix {

namespace {

const int plotTop = 15, plotBottom = 335;
const int plotColour = 7, markColour = 3, crosshairColour = 8, centreColour = 15;
// The most frames drawn between two polls of the right button and the keyboard.
const int pollFrames = 4096;

// The right button or Esc ends a long plot at once; other keys are dropped.
bool plotAborted() {
  uint16_t status, count, x, y;
  Mouse::mouseButtonPress(1, status, count, x, y);
  if (count > 0) {
    // Left presses made during the plot are read away as well, so they don't count as clicks
    // later.
    Mouse::mouseButtonPress(0, status, count, x, y);
    return true;
  }
  if (machine::keyPressed()) {
    char c = machine::readKey();
    if (c == 0) machine::readKey();
    else if (c == 27) return true;
  }
  return false;
}

// The viewport row of a sample value.
int plotRow(int32_t v) { return 160 - int(std::trunc(v * view.yScale)); }

// The columns of the marked range; false when none of it is in view.
bool markedColumns(int& x0, int& x1) {
  if (view.markStart > view.viewEnd || view.markEnd < view.viewStart) return false;
  x0 = view.markStart < view.viewStart ? 0 : int(std::trunc((view.markStart + 1 - view.viewStart) * view.xScale));
  x1 = view.markEnd > view.viewEnd ? 639 : int(std::trunc((view.markEnd + 1 - view.viewStart) * view.xScale));
  return true;
}

// Repaints the marked columns from one colour to another, in the screen and in the
// colours saved under the crosshair.
void repaintMarked(int from, int to, bool rightToLeft) {
  hidePointer();
  int x0, x1;
  if (!markedColumns(x0, x1)) return;
  // The saved column belongs to the crosshair's column alone, so it changes only if that column is
  // marked; the saved row is handled column by column below.
  if (x0 <= view.cursorX && view.cursorX <= x1)
    for (auto& c : view.columnSave)
      if (c == from) c = uint8_t(to);
  int step = rightToLeft ? -1 : 1;
  for (int x = rightToLeft ? x1 : x0; rightToLeft ? x >= x0 : x <= x1; x += step) {
    if (x < 0 || x > 639) continue;
    if (view.rowSave[x] == from) view.rowSave[x] = uint8_t(to);
    for (int y = plotTop; y <= plotBottom; ++y)
      if (Graphics::getPixel(x, y) == from) Graphics::putPixel(x, y, to);
  }
}

// Index 0 is screen row 15, so y must lie within plotTop to plotBottom.
uint8_t& columnSaved(int y) { return view.columnSave[size_t(y - plotTop)]; }

}  // namespace

void plotView() {
  hidePointer();
  Graphics::setFillColour(plotColour);
  Graphics::bar(0, plotTop, 639, plotBottom);
  // The added 0.01 keeps the last position below column 640: for a span of 1000, 1000 * 640 /
  // 1000.01 is 639.99, cut to 639. It also avoids a division by zero when start and end are equal.
  view.xScale = 640 / (view.viewEnd + 0.01L - view.viewStart);
  // At zoom 1 an 8-bit sample step is 320 / 255 = 1.25 rows, so 127 lands on viewport row 1 and
  // -128 on row 320.
  view.yScale = view.verticalZoom * 320.0L / (program.bitsPerSample == 16 ? 65535 : 255);
  // The band goes down before the lines, so the waveform stays visible on top of it.
  highlightMarkedRange(true);
  Graphics::setColour(crosshairColour);
  // From here rows count from plotTop: a zero line at screen row 175 is viewport row 160, the row
  // plotRow gives for value 0.
  Graphics::setViewport(0, plotTop, 639, plotBottom, true);
  Graphics::line(0, view.zeroLineY - plotTop, 639, view.zeroLineY - plotTop);
  ByteFile::seekInput(view.viewStart + wavHeaderBytes);
  const int bb = blockBytes();
  const int channels = (program.sampleFormat & 1) ? 2 : 1;
  const bool wide = program.bitsPerSample == 16;
  // The row of every sample value, worked out once for the view.
  const int lowest = wide ? -32768 : -128;
  std::vector<int> rowOf(wide ? 65536 : 256);
  // Index i stands for the value i + lowest; for 8 bits, index 128 is value 0 and gives row 160.
  for (size_t i = 0; i < rowOf.size(); ++i) rowOf[i] = plotRow(int32_t(i) + lowest);
  uint8_t bytes[2] = {128, 128};
  uint16_t words[2] = {0, 0};
  int rows[2] = {0, 0};
  WaveformLines lines(channels);
  int previousX = 0;
  // A 64-bit p can step past a viewEnd near the 32-bit limit without wrapping.
  for (int64_t p = view.viewStart; p <= view.viewEnd; p += bb) {
    // The poll comes before a frame that starts a column and before every
    // pollFrames frames of one, with everything before it on the screen.
    const int x = int(std::trunc((p - view.viewStart) * view.xScale));
    if (p == view.viewStart || x != previousX || lines.kept() >= pollFrames) {
      lines.flush();
      if (plotAborted()) {
        // An abort only leaves the loop; the viewport is still reset and the crosshair drawn, so
        // the saved colours match the screen.
        view.quitViewer = true;
        break;
      }
    }
    for (int c = 0; c < channels; ++c) {
      if (wide) {
        ByteFile::readInputWord(words[c]);
        rows[c] = rowOf[size_t(int16_t(words[c]) - lowest)];
      } else {
        ByteFile::readInputByte(bytes[c]);
        rows[c] = rowOf[size_t(int(bytes[c]) - 128 - lowest)];
      }
    }
    if (p == view.viewStart) lines.firstFrame(rows);
    else lines.frame(x, rows);
    previousX = x;
  }
  lines.flush();
  // The crosshair works in whole-screen coordinates, so the viewport must be reset before it is
  // drawn.
  Graphics::setViewport(0, 0, 639, 349, true);
  view.cursorPos = view.viewStart;
  view.cursorX = 0;
  view.cursorY = view.zeroLineY;
  drawCrosshair();
  view.keyWindowOpen = false;
}

void highlightMarkedRange(bool fill) {
  // Without fill the waveform is already on the screen, so only pixels in the plot's background
  // colour are recoloured.
  if (!fill) {
    repaintMarked(plotColour, markColour, false);
    return;
  }
  hidePointer();
  int x0, x1;
  if (!markedColumns(x0, x1) || x0 > x1) return;  // an end left of the start marks nothing
  Graphics::setFillColour(markColour);
  Graphics::bar(x0, plotTop, x1, plotBottom);
}

void unhighlightMarkedRange() { repaintMarked(markColour, plotColour, true); }

// Moves the lines one at a time, vertical first, reading each new pixel only after the old line is
// gone from it; otherwise crosshair colour would get into the saves and stay behind as a trail. nx
// must be 0 to 639 and ny a plot row, 15 to 335, since both index the saves.
void moveCrosshair(int nx, int ny) {
  const int ox = view.cursorX, oy = view.cursorY;
  // The old horizontal line still crosses the new column here; its true colour goes back before
  // the column is saved.
  Graphics::putPixel(nx, oy, view.rowSave[size_t(nx)]);
  for (int y = plotTop; y <= plotBottom; ++y) {
    Graphics::putPixel(ox, y, columnSaved(y));
    columnSaved(y) = uint8_t(Graphics::getPixel(nx, y));
    Graphics::putPixel(nx, y, crosshairColour);
  }
  // Uncovers the new crossing, which the vertical line has just painted, so that the row save gets
  // the plot's colour.
  Graphics::putPixel(nx, ny, columnSaved(ny));
  for (int x = 0; x < 640; ++x) {
    Graphics::putPixel(x, oy, view.rowSave[size_t(x)]);
    view.rowSave[size_t(x)] = uint8_t(Graphics::getPixel(x, ny));
    Graphics::putPixel(x, ny, crosshairColour);
  }
  // Restoring the old row cut a gap into the new vertical line; this closes it.
  Graphics::putPixel(nx, oy, crosshairColour);
  Graphics::putPixel(nx, ny, centreColour);
  view.cursorX = nx;
  view.cursorY = ny;
  // With 0.64 columns per byte and a view from 0, column 320 gives byte 500; the result can fall
  // inside a frame.
  view.cursorPos = int32_t(std::trunc(nx / view.xScale + view.viewStart));
}

void removeCrosshair() {
  for (int y = plotTop; y <= plotBottom; ++y) Graphics::putPixel(view.cursorX, y, columnSaved(y));
  for (int x = 0; x < 640; ++x) Graphics::putPixel(x, view.cursorY, view.rowSave[size_t(x)]);
  Graphics::setColour(plotColour);
}

// Both saves are taken before either line is drawn, so the crossing pixel is stored with its plot
// colour in each.
void drawCrosshair() {
  for (int y = plotTop; y <= plotBottom; ++y) columnSaved(y) = uint8_t(Graphics::getPixel(view.cursorX, y));
  for (int x = 0; x < 640; ++x) view.rowSave[size_t(x)] = uint8_t(Graphics::getPixel(x, view.cursorY));
  Graphics::setColour(crosshairColour);
  Graphics::line(view.cursorX, plotTop, view.cursorX, plotBottom);
  Graphics::line(0, view.cursorY, 639, view.cursorY);
  Graphics::putPixel(view.cursorX, view.cursorY, centreColour);
}

std::string statusReadoutText() {
  // Undoes the plot's scaling: at zoom 1 with 8 bits and the zero line at 175, row 75 gives 100 /
  // 1.2549 = 79, shown as 207 after adding 128.
  int32_t a = int32_t(std::trunc((view.zeroLineY - view.cursorY) / view.yScale));
  if (program.bitsPerSample == 8) a += 128;
  if (program.unitMode == UnitMode::samples)
    return "Sample " + std::to_string(view.cursorPos / blockBytes()) + ": " + std::to_string(a);
  return twoDecimals(byteOffsetToMs(view.cursorPos)) + " ms: " + std::to_string(a);
}

void writeStatusReadout() {
  std::string text = statusReadoutText();
  // Full blocks cover what a longer previous readout left; the padded text is kept as statusLine,
  // so the covered width doesn't shrink from call to call.
  if (text.size() < view.statusLine.size()) text.resize(view.statusLine.size(), fullBlock);
  writeText(1, 1, text, 7);
  view.statusLine = text;
}

}  // namespace Scopix
