/*
 * Shows a start-up error with a temporary directory set and reads the screen back, checking that
 * the report stays inside its pane at the right.
 */
#include <gtest/gtest.h>

#include "ui/fastvideo/fastvideo.h"
#include "voxed/rows/rows.h"
#include "voxed/settings/settings.h"
#include "voxed/startup/startup.h"

using namespace Voxed;

TEST(VoxedStartupReport, WithATemporaryDirectoryItFillsTheRightPane) {
  FastVideo::detectVideo();
  // Filling the screen with x first makes untouched cells visible: column 24, column 80 and rows 1
  // and 24 must still show it.
  FastVideo::fillRect(1, 1, 25, 80, 0x1E, 'x');
  tempDir = "C:\\T\\";
  errorCode = 16;
  prgDirectory = "C:\\P\\";
  prgFileName = "PIANO.PRG";
  showStartupError();
  auto text = [](int row, int col, int len) { return FastVideo::readScreen(row, col, len); };
  EXPECT_EQ(text(2, 24, 3), "x  ");  // the pane starts at column 25
  EXPECT_EQ(FastVideo::readAttrAt(2, 25), 0x70);
  EXPECT_EQ(text(3, 25, 4), " \xDA\xC4\xC4");
  EXPECT_EQ(text(4, 25, 41), " \xB3 Voxed                    Version 1.0 \xB3");
  EXPECT_EQ(FastVideo::readAttrAt(4, 28), 0x74);  // the title in red
  EXPECT_EQ(FastVideo::readAttrAt(4, 40), 0x70);
  EXPECT_EQ(text(8, 25, 33), "   ERROR: Can not open input file");
  EXPECT_EQ(text(9, 25, 25), "          C:\\P\\PIANO.PRG.");
  EXPECT_EQ(text(1, 25, 3), "xxx");
  EXPECT_EQ(text(24, 25, 3), "xxx");
  EXPECT_EQ(text(9, 80, 1), "x");
}
