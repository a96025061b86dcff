/*
 * Checks that `WaveformLines` leaves the same pixels as drawing each connecting line by itself.
 * For each case one set of frame rows is generated and drawn twice on a cleared screen, first with
 * plain graphics calls and then through `WaveformLines`, and the two screens are compared. Rows
 * are stored frame by frame with the channels side by side, the layout in which they are handed to
 * `frame`.
 */
#include "scopix/screen/waveform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/graphics/graphics.h"
#include "scopix/screen/screensetup.h"

using namespace Scopix;

namespace {

class WaveformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QL_SCRIPT", "/dev/null", 1);
    Graphics::registerDriver();
    enterGraphics();
  }
  void TearDown() override { Graphics::closeGraphics(); }

  void clear() {
    // The background is painted with the viewport over the full screen; afterwards it shrinks to
    // the plot area, so lines outside rows 0 to 320 are clipped.
    Graphics::setViewport(0, 0, 639, 349, true);
    Graphics::setFillColour(7);
    Graphics::bar(0, 0, 639, 349);
    Graphics::setViewport(0, 15, 639, 335, true);
  }
  // Reads the full screen, so pixels drawn outside the plot area count as differences too.
  // Coordinates are relative to the viewport: screen row 0 is asked for as -15.
  std::vector<int> screen() {
    std::vector<int> pixels;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(Graphics::getPixel(x - 0, y - 15));
    return pixels;
  }
};

// A negative spread selects the flat runs instead of random rows.
struct Case {
  const char* name;
  int channels;
  int frames;
  int spread;  // rows are drawn from -spread..320+spread
  int columns;
};

}  // namespace

// Every line drawn in turn, and the same frames through WaveformLines: the
// same pixels, for runs of many frames in one column, rows far outside the
// viewport (a high vertical zoom), a column per frame, and flushes in between.
TEST_F(WaveformTest, SamePixelsAsEveryLineDrawnInTurn) {
  const Case cases[] = {
      {"long stereo view", 2, 200000, 40, 640},
      {"long mono view", 1, 100000, 0, 640},
      {"zoomed far out of the viewport", 2, 50000, 5000, 640},
      {"flat runs", 2, 30000, -150, 640},
      {"a column per frame", 2, 640, 30, 640},
      {"a few columns", 2, 20000, 10, 7},
  };
  // The fixed seed makes a failing case repeatable.
  std::mt19937 random(7);
  for (const Case& t : cases) {
    std::vector<int> rows(size_t(t.frames) * t.channels);
    // abs keeps the lower bound below the upper one for the negative spread as well: -150 gives
    // -150 to 470.
    std::uniform_int_distribution<int> row(-std::abs(t.spread), 320 + std::abs(t.spread));
    int walk[2] = {160, 160};
    for (int f = 0; f < t.frames; ++f)
      for (int c = 0; c < t.channels; ++c) {
        // A reference, so that the next frame of the channel continues from this row.
        int& r = walk[c];
        // Frames 0 to 499 lie on row 200 - c, 500 to 999 on 100 + c, and so on.
        if (t.spread < 0) r = (f / 500) % 2 ? 100 + c : 200 - c;  // long runs of one row
        else if (random() % 3 == 0) r = row(random);
        else r = std::clamp(r + int(random() % 21) - 10, -std::abs(t.spread), 320 + t.spread);
        rows[size_t(f) * t.channels + c] = r;
      }
    // With 200000 frames on 640 columns, frame 1000 falls in column 3 and the last frame in column
    // 639.
    auto columnOf = [&](int f) { return int((long long)f * t.columns / t.frames); };
    const int colour[2] = {4, 1};

    clear();
    for (int c = 0; c < t.channels; ++c) Graphics::putPixel(0, rows[size_t(c)], colour[c]);
    for (int f = 1; f < t.frames; ++f)
      for (int c = 0; c < t.channels; ++c) {
        // Channels take turns within a frame, so where they cross, the later line lies on top. The
        // collected drawing must end with the same colour there.
        Graphics::setColour(colour[c]);
        Graphics::line(columnOf(f - 1), rows[size_t(f - 1) * t.channels + c], columnOf(f),
                       rows[size_t(f) * t.channels + c]);
      }
    const std::vector<int> expected = screen();

    clear();
    WaveformLines lines(t.channels);
    lines.firstFrame(&rows[0]);
    for (int f = 1; f < t.frames; ++f) {
      // 1777 is not tied to column borders: in the long stereo view frame 1777 lies inside column
      // 5, so a flush also splits a column.
      if (f % 1777 == 0) lines.flush();
      lines.frame(columnOf(f), &rows[size_t(f) * t.channels]);
    }
    // Lines still held back must reach the screen before it is read.
    lines.flush();
    EXPECT_EQ(screen(), expected) << t.name;
  }
}
