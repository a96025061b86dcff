/*
 * Checks the drawn screen pixel by pixel: the waveform plot, the crosshair over it, text cells and
 * the file text in the bar. The fixture starts graphics and paints a background in colour 7;
 * `open` then writes a small WAV file, opens it and computes the view, which must happen before
 * `plotView`. Plot, crosshair and view share global state, so `open` resets the program and view
 * for each plot.
 */
#include "scopix/screen/plot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/graphics/graphics.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keys.h"
#include "scopix/bytefile/bytefile.h"
#include "scopix/screen/screensetup.h"
#include "scopix/screen/textcells.h"
#include "scopix/state/scopixstate.h"
#include "scopix/view/viewrange.h"
#include "tests/support/testsupport.h"
#include "tools/wav/wavwriter.h"

using namespace Scopix;

namespace {

// The graphics screen without a window, and an 8-bit mono file of the given data
// open in the input channel with the whole file in view.
class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QL_SCRIPT", "/dev/null", 1);
    Graphics::registerDriver();
    enterGraphics();
    Graphics::setFillColour(7);
    Graphics::bar(0, 0, 639, 349);
  }
  void TearDown() override {
    ByteFile::closeInputFile();
    Graphics::closeGraphics();
  }
  void open(const std::vector<uint8_t>& data) {
    // A failed ASSERT in this helper leaves the helper alone; the calling test would still go on.
    ASSERT_TRUE(Fixtures::writeWavBytes(dir / "p.wav", 1, 11025, 8, data));
    ASSERT_TRUE(ByteFile::openInputFile(TestSupport::dosPath(dir / "p.wav"), false));
    program = ProgramState{};
    // One channel of one byte per frame, so the byte rate equals the sample rate.
    program.sampleRate = program.byteRate = 11025;
    view = ViewState{};
    // Comes last, since the range depends on the open file and on the state just reset.
    computeViewRange();
  }
  int count(int x, int colour) {
    int n = 0;
    // Rows 15 to 335 are the plot area; each comparison adds 1 when the colour matches.
    for (int y = 15; y <= 335; ++y) n += Graphics::getPixel(x, y) == colour;
    return n;
  }
  TestSupport::TempDir dir;
};

TEST_F(PlotTest, EightBitSamplesAroundTheZeroLine) {
  std::vector<uint8_t> data(100, 128);
  data[50] = 255;
  open(data);
  plotView();
  // The crosshair's own colours would hide parts of the trace.
  removeCrosshair();
  EXPECT_EQ(view.viewEnd, 100);
  EXPECT_EQ(Graphics::getPixel(319, 16), 4);  // 255 reaches row 175 - 159
  // One row above the peak still shows the background, so 255 reaches row 16 and no further.
  EXPECT_EQ(Graphics::getPixel(319, 15), 7);
  EXPECT_EQ(Graphics::getPixel(600, 175), 4);  // 128 lies on the zero line
  EXPECT_GT(count(639, 4), 0);                 // the last frame at column 639
  EXPECT_FALSE(view.quitViewer);
}

TEST_F(PlotTest, EscWaitingEndsTheDrawing) {
  std::vector<uint8_t> data(1000, 200);
  open(data);
  // The key waits before drawing begins; the plot has to notice it, take it out of the ring and
  // stop before column 320.
  machine::putKey(machine::namedKeyPair(machine::NamedKey::Esc, 0));
  plotView();
  EXPECT_TRUE(view.quitViewer);
  EXPECT_EQ(count(320, 4), 0);
  EXPECT_TRUE(machine::ringEmpty());
}

TEST_F(PlotTest, TheCrosshairLeavesNoTrace) {
  std::vector<uint8_t> data(500);
  // Steps of 37 wrap at 256 (0, 37, ... 222, 3), which gives a jagged trace with changing pixels
  // under the crosshair.
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 37);
  open(data);
  plotView();
  std::vector<uint8_t> under, after;
  // The reference picture has to be taken without the crosshair.
  removeCrosshair();
  Graphics::getImage(0, 0, 639, 349, under);
  drawCrosshair();
  // The points include the plot area's last column and row (639, 335) and its top row 15, where
  // saving and restoring pixels meets the border.
  for (auto [x, y] : {std::pair{100, 30}, {100, 200}, {639, 335}, {5, 15}, {300, 175}}) moveCrosshair(x, y);
  EXPECT_EQ(Graphics::getPixel(300, 175), 15);
  // Well above the crossing point, on the vertical line, the colour is 8 and not 15.
  EXPECT_EQ(Graphics::getPixel(300, 20), 8);
  removeCrosshair();
  Graphics::getImage(0, 0, 639, 349, after);
  EXPECT_EQ(after, under);
}

TEST_F(PlotTest, CellsAndTheFileBar) {
  writeCells(1, 2, "A", 0, 3);   // black on cyan
  writeCells(2, 2, "A", 15, 4);  // white on red
  // Cells are 8 by 14 pixels and count from 1, so row 2 covers y 14 to 27. A set keeps each colour
  // once and shows that nothing but text and background colour is there.
  std::set<int> black, white;
  for (int y = 14; y < 28; ++y)
    for (int x = 0; x < 8; ++x) black.insert(Graphics::getPixel(x, y)), white.insert(Graphics::getPixel(x + 8, y));
  EXPECT_EQ(black, (std::set<int>{0, 3}));
  EXPECT_EQ(white, (std::set<int>{4, 15}));
  program.wavName = "C:\\SAMPLES\\ABCDEFGHIJKLMNO.WAV";  // 30 characters: "..." and the last 22
  // Format 1 is stereo with 8 bits, shown as "S  8"; the rate 11025 is shortened to 11k.
  program.sampleFormat = 1;
  program.sampleRate = 11025;
  EXPECT_EQ(fileInfoText(), "...ES\\ABCDEFGHIJKLMNO.WAV S  8 11k ");
}

}  // namespace
