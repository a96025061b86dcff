/*
 * Pins down what the table shows and where the pointer may stop. A sample is turned into a list of
 * cells, and the tests look a cell up by its screen column to compare its text and colour. The
 * stop tests walk one table of cases in both directions, so a change to the column layout has to
 * be carried into both the cell columns and the stops.
 */
#include <gtest/gtest.h>

#include "voxed/table/pointerstops.h"
#include "voxed/table/tableview.h"

using namespace Voxed;

namespace {

SampleNode piano() {
  SampleNode s;
  s.lowKey = 36;
  s.highKey = 59;
  s.sampleName = "PIANO";
  s.baseKey = 48;
  s.baseVolume = 100;
  s.basePanpot = 64;
  s.bits = 16;
  s.channels = 2;
  s.sampleRate = 44100;
  return s;
}

// Returns "?" when no cell starts at the column and then leaves *fore as it was, so a colour check
// after a failed lookup sees the value of the previous one.
std::string cellAt(const std::vector<TableCell>& cells, int column, int* fore = nullptr) {
  for (const TableCell& c : cells)
    if (c.column == column) {
      if (fore) *fore = c.fore;
      return c.text;
    }
  return "?";
}

}  // namespace

TEST(VoxedTableView, SampleViewValuesAndColours) {
  SampleNode s = piano();
  s.adjusted = true;
  auto cells = sampleRowCells(s, viewSample, true);
  int fore = -1;
  EXPECT_EQ(cellAt(cells, 1, &fore), "c3-b4");
  EXPECT_EQ(fore, white);
  EXPECT_EQ(cellAt(cells, 10, &fore), "PIANO");
  EXPECT_EQ(fore, red);  // adjusted to its WAV file
  EXPECT_EQ(cellAt(cells, 20), "c4");
  EXPECT_EQ(cellAt(cells, 70, &fore), "44100");
  EXPECT_EQ(fore, black);  // the format columns are always black
  // Equal low and high keys collapse to one name. Names count octaves of 12 from key 0: 36 is c3,
  // 48 is c4, 59 is b4.
  s.highKey = 36;
  EXPECT_EQ(keyRangeText(s), "c3");
}

TEST(VoxedTableView, EnvelopePositionsInFramesOrNone) {
  SampleNode s = piano();
  auto cells = sampleRowCells(s, viewEnvelope, false);
  int fore = -1;
  EXPECT_EQ(cellAt(cells, 26, &fore), "None");
  EXPECT_EQ(fore, black);
  for (int column : {35, 44, 53, 62, 71}) {
    EXPECT_EQ(cellAt(cells, column, &fore), "None");
    EXPECT_EQ(fore, darkGrey);
  }
  s.attackEnd = 400;  // 16-bit stereo: 100 frames
  // At 4 bytes a frame, 4000 bytes are shown as 1000.
  s.decayEnd = 4000;
  s.sustainEnd = 4003;
  cells = sampleRowCells(s, viewEnvelope, false);
  EXPECT_EQ(cellAt(cells, 26), "100");
  EXPECT_EQ(cellAt(cells, 44, &fore), "1000");
  EXPECT_EQ(fore, black);
  cellAt(cells, 71, &fore);
  EXPECT_EQ(fore, darkGrey);  // no loop start
  EXPECT_EQ(commentRowText(std::string(90, '#')), std::string(80, '#'));
  EXPECT_EQ(commentRowText("# x").size(), 80u);
}

TEST(VoxedPointerStops, LeftAndRight) {
  struct Case {
    int column, row, view;
    bool empty;
    int right, left;
  } cases[] = {
      {72, 5, viewSample, false, 1, 70},   {1, 5, viewSample, false, 10, 70},
      {1, 5, viewEnvelope, false, 10, 71}, {71, 5, viewEnvelope, false, 1, 62},
      {76, 1, viewSample, false, 3, 75},   {2, 1, viewSample, false, 3, 75},
      {3, 1, viewSample, false, 10, 75},   {10, 1, viewSample, false, 17, 3},
      {80, 5, viewSample, true, 1, 79},    {1, 5, viewSample, true, 2, 80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextStopColumn(c.column, c.row, c.view, c.empty), c.right) << c.column;
    EXPECT_EQ(prevStopColumn(c.column, c.row, c.view, c.empty), c.left) << c.column;
  }
}

TEST(VoxedTableView, StatusPathCutFromTheFront) {
  EXPECT_EQ(fittedPath("C:\\QL\\PRG\\A.PRG", 20), "C:\\QL\\PRG\\A.PRG");
  // The three dots count towards the width: 3 + 9 characters of the tail make 12. At width 3 there
  // is no room for both, and the bare tail is kept.
  EXPECT_EQ(fittedPath("C:\\QL\\PRG\\PIANO.PRG", 12), "...PIANO.PRG");
  EXPECT_EQ(fittedPath("ABCDEF", 3), "DEF");
}
