/*
 * Checks how the visible stretch of a file is computed from the options and changed by scrolling,
 * zooming and centring. `open` sets up a file and the global state for its format, `frames` turns
 * a pair of sample numbers into a view, and `expectView` compares the result. View ends are byte
 * offsets into the sample data without the header, so in 16-bit stereo one frame moves them by 4.
 * The moves return false when they leave the view as it is.
 */
#include "scopix/view/viewrange.h"

#include <gtest/gtest.h>

#include "scopix/bytefile/bytefile.h"
#include "scopix/state/scopixstate.h"
#include "tests/support/testsupport.h"
#include "tools/wav/wavwriter.h"

using namespace Scopix;

namespace {

// A WAV file of `dataSize` data bytes open in the input channel, with the program
// state set for its format and no position options.
class ViewTest : public ::testing::Test {
 protected:
  void open(int channels, uint32_t rate, int bits, size_t dataSize) {
    // A test may open a second file under the same path, so the first has to be closed before it
    // is written over.
    ByteFile::closeInputFile();
    std::string path = dir / "v.wav";
    ASSERT_TRUE(Fixtures::writeWavBytes(path, channels, rate, bits, std::vector<uint8_t>(dataSize, 128)));
    ASSERT_TRUE(ByteFile::openInputFile(TestSupport::dosPath(path), false));
    program = ProgramState{};
    view = ViewState{};
    // Bit 1 is set for 16 bits and bit 0 for stereo, so 16-bit stereo is 3.
    program.sampleFormat = (bits == 16 ? 2 : 0) + (channels == 2 ? 1 : 0);
    program.bitsPerSample = bits;
    program.sampleRate = int32_t(rate);
    program.byteRate = int32_t(rate) * channels * bits / 8;
  }
  // The numbers are frames, not bytes; -1 means that the option was not given.
  void frames(int32_t first, int32_t last) {
    program.unitMode = UnitMode::samples;
    program.startSample = first;
    program.endSample = last;
    computeViewRange();
  }
  void expectView(int32_t start, int32_t end, const char* what) {
    EXPECT_EQ(view.viewStart, start) << what;
    EXPECT_EQ(view.viewEnd, end) << what;
  }
  void TearDown() override { ByteFile::closeInputFile(); }
  TestSupport::TempDir dir;
};

TEST_F(ViewTest, OptionsGiveTheFirstView) {
  // 1002 bytes are 250 whole frames and 2 spare bytes, so the last usable end is 1000.
  open(2, 44100, 16, 1002);
  computeViewRange();
  expectView(0, 1000, "whole file, end aligned down");
  frames(-1, 0);
  expectView(-4, 0, "end sample 0 puts the start one frame before the data");
  frames(300, 400);
  expectView(1000 - 4, 1000, "positions past the data end at the last frame");
  // The sample options have to be cleared for the times to count; unitMode still says samples
  // here. At 176400 bytes per second, 1 ms is 176.4 bytes, rounded to 176.
  program.startSample = program.endSample = -1;
  program.startTime = 1;
  program.endTime = 1.003L;  // 176.93 bytes: rounded to 177, then aligned up
  computeViewRange();
  expectView(176, 180, "times");
  // Far more bytes than an int32_t can hold, yet the view still ends up on the last frame.
  program.startTime = 1e30L;
  program.endTime = -1;
  computeViewRange();
  expectView(996, 1000, "a start time past the end");
}

TEST_F(ViewTest, HalfScreenAndPageMoves) {
  open(1, 11025, 8, 5000);
  frames(200, 1200);
  ASSERT_TRUE(goHome());
  expectView(0, 1000, "home keeps the width");
  ASSERT_TRUE(scrollRightHalf());
  expectView(500, 1500, "right by (width + 1) div 2");
  ASSERT_TRUE(scrollLeftHalf());
  expectView(0, 1000, "left back");
  EXPECT_FALSE(scrollLeftHalf());
  EXPECT_FALSE(pageLeft());
  ASSERT_TRUE(pageRight());
  expectView(1001, 2001, "a page is the width and one frame");
  ASSERT_TRUE(pageLeft());
  expectView(0, 1000, "a page left that would pass 0 stops there");
  // A page right would end at 4990 + 1001 = 5991, past the 5000 data bytes, and is refused; the
  // half move from the same view is shortened instead.
  frames(3990, 4990);
  EXPECT_FALSE(pageRight());
  ASSERT_TRUE(scrollRightHalf());
  expectView(4000, 5000, "a half move past the end goes to the end");
  EXPECT_FALSE(scrollRightHalf());
  // Returns true although the view is already at the end, unlike the scroll calls.
  ASSERT_TRUE(goEnd());
  expectView(4000, 5000, "end");
}

TEST_F(ViewTest, ZoomByMarksOrHalves) {
  open(2, 22050, 16, 40000);
  frames(0, 1000);  // bytes 0..4000
  // Marks are byte offsets like the view. A zoom to both marks uses them up and sets them back to
  // -1.
  view.markStart = 400;
  view.markEnd = 800;
  ASSERT_TRUE(zoomIn());
  expectView(400, 800, "the marked stretch");
  EXPECT_EQ(view.markStart, -1);
  EXPECT_EQ(view.markEnd, -1);
  // Without an end mark the 400 bytes in view are halved from the left edge, and the start mark
  // stays.
  view.markStart = 440;
  ASSERT_TRUE(zoomIn());
  expectView(400, 600, "only a start mark: half the view");
  EXPECT_EQ(view.markStart, 440);
  view.markStart = 800;
  view.markEnd = 400;  // an end left of the start marks nothing
  EXPECT_FALSE(zoomIn());
  view.markStart = view.markEnd = -1;
  // The left edge stays at 400 while the width grows from 200 to 400.
  ASSERT_TRUE(zoomOut());
  expectView(400, 800, "twice the width");
  // 10000 frames of 4 bytes are the whole file, so there is nothing to widen to.
  frames(0, 10000);
  EXPECT_FALSE(zoomOut());
  open(1, 11025, 8, 100);
  frames(10, 10);
  expectView(9, 10, "a start not before the end moves one frame back");
  ASSERT_TRUE(zoomOut());
  expectView(9, 11, "a width of 1 widens to 2 bytes");
}

TEST_F(ViewTest, VerticalZoomFromOneTo128) {
  open(1, 11025, 8, 100);
  view.verticalZoom = 1;
  EXPECT_FALSE(verticalZoomOut());
  // Each step doubles the factor, and 2 to the 7th is 128, the upper limit.
  for (int i = 1; i <= 7; ++i) ASSERT_TRUE(verticalZoomIn());
  EXPECT_EQ(view.verticalZoom, 128);
  EXPECT_FALSE(verticalZoomIn());
}

TEST_F(ViewTest, GotoCentresAndClamps) {
  open(2, 44100, 16, 40000);  // 10000 frames
  // Gives a view of 200 frames or 800 bytes, the width that the centring calls below must keep.
  frames(100, 300);
  centreViewOnSample(0);
  expectView(0, 800, "target 0 starts at 0, width kept");
  // Frame 5000 starts at byte 20000; half the width to each side gives 19600 to 20400.
  centreViewOnSample(5000);
  expectView(4 * 4900, 4 * 5100, "centred");
  // Centring would end at 39996 + 400 = 40396, so the view is moved back to end at 40000.
  centreViewOnSample(9999);
  expectView(4 * 9800, 4 * 10000, "clamped at the end");
  program.unitMode = UnitMode::milliseconds;
  centreViewOnTime(100);  // 100 ms = 17640 bytes; the width of 800 bytes is 4.5 ms
  EXPECT_EQ(view.viewEnd - view.viewStart, 800);
  // 17640 less half the width, 400.
  EXPECT_EQ(view.viewStart, 17240);
  centreViewOnTime(0);
  EXPECT_EQ(view.viewStart, 0);
}

}  // namespace
