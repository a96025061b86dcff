/*
 * Draws the table, status line and menu bar for an instrument of thirty rows and reads them back
 * from the screen. The drawing depends on shared variables: topLine is the first row shown,
 * currentLine the highlighted one, and currentView selects the columns. The fixture sets them
 * again before each test.
 */
#include <gtest/gtest.h>

#include "platform/machine/mousedriver.h"
#include "ui/fastvideo/fastvideo.h"
#include "voxed/lines/lineops.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/settings/settings.h"
#include "voxed/table/table.h"
#include "voxed/table/tableview.h"

using namespace Voxed;

namespace {

std::string screenRow(int r) { return FastVideo::readScreen(r, 1, 80); }

// Thirty rows: samples with comments between them.
void thirtyRows() {
  instrument.clear();
  for (int32_t n = 1; n <= 30; ++n) {
    if (n % 3 == 0) {
      instrument.commentList.push_back({n, "# comment " + std::to_string(n)});
    } else {
      SampleNode s = defaultSample();
      s.lineNumber = n;
      s.sampleName = "S" + std::to_string(n);
      s.adjusted = false;
      instrument.sampleList.push_back(s);
    }
  }
}

class VoxedTable : public ::testing::Test {
 protected:
  void SetUp() override {
    FastVideo::detectVideo();
    uint16_t buttons;
    machine::mouseDriverReset(buttons);
    initPages();
    repaintScreen();
    thirtyRows();
    topLine = currentLine = 1;
    currentView = viewSample;
    prgDirectory = "C:\\QL\\PRG\\";
    prgFileName = "PIANO";
  }
};

}  // namespace

TEST_F(VoxedTable, PagingByTwentyLines) {
  drawTable(true);
  // Rows 4 to 24 of the screen hold the table, 21 lines in all.
  EXPECT_EQ(shownRows, 21);
  EXPECT_EQ(screenRow(2).substr(0, 18), "Key(s)   WAV file ");
  EXPECT_EQ(screenRow(4).substr(0, 12), "c0-g10   S1 ");
  EXPECT_EQ(FastVideo::readAttrAt(4, 1), 0x7F);  // the current line in white
  EXPECT_EQ(screenRow(6).substr(0, 12), "# comment 3 ");
  EXPECT_EQ(FastVideo::readAttrAt(6, 1), 0x78);
  pageDown();
  EXPECT_EQ(topLine, 21);
  EXPECT_EQ(shownRows, 10);
  EXPECT_EQ(screenRow(4).substr(0, 12), "# comment 21");
  EXPECT_EQ(screenRow(14), std::string(80, '\xB0'));
  pageDown();  // not a full table: nothing
  EXPECT_EQ(topLine, 21);
  pageUp();
  EXPECT_EQ(topLine, 1);
  // 15 - 20 would lie before the first line, so the top stops at 1.
  topLine = 15;
  pageUp();
  EXPECT_EQ(topLine, 1);
}

TEST_F(VoxedTable, StatusLineShowsFileAndLine) {
  currentLine = 7;
  showStatusLine();
  // The line number ends at the right edge: 25 + 48 + 7 = 80 columns.
  EXPECT_EQ(screenRow(25), "File: C:\\QL\\PRG\\PIANO.PRG" + std::string(48, ' ') + "Line: 7");
  EXPECT_EQ(FastVideo::readAttrAt(25, 1), 0x30);
  // A path too long for its space loses its front, so the file name stays readable.
  prgDirectory = "C:\\" + std::string(70, 'D') + "\\";
  showStatusLine();
  EXPECT_EQ(screenRow(25).substr(0, 9), "File: ...");
  EXPECT_EQ(screenRow(25).substr(63, 9), "PIANO.PRG");
  prgFileName = "";
  prgDirectory = "C:\\QL\\PRG\\";
  showStatusLine();
  EXPECT_EQ(screenRow(25).substr(0, 20), "File: C:\\QL\\PRG\\.PRG");
  // Without rows the program's title replaces file and line.
  instrument.clear();
  showStatusLine();
  EXPECT_EQ(FastVideo::readAttrAt(25, 1), 0x7F);
  EXPECT_EQ(FastVideo::readScreen(25, 15, 21), " QL Voxed Version 1.0");
}

TEST_F(VoxedTable, TheViewsNameIsHighlighted) {
  // The bar is drawn while the sample view is current, so the highlight found below comes from
  // drawTable().
  drawMenuBar();
  currentView = viewEnvelope;
  drawTable(true);
  EXPECT_EQ(FastVideo::readAttrAt(1, 57), 0x30);
  EXPECT_EQ(FastVideo::readAttrAt(1, 33), 0x74);
  EXPECT_EQ(FastVideo::readAttrAt(1, 34), 0x7F);
  EXPECT_EQ(screenRow(4).substr(25, 4), "None");
}
