/*
 * Checks how ten key slots get their titles and values from a text file, from the current view and
 * from direct assignment, and how they are written back. The file holds pairs of lines, a title
 * and then its value. `start` resets the global program and slot state, puts the file in place if
 * one is given and runs the start-up read; `written` runs the write at the end and returns the
 * file's text. The unit mode decides which titles the slots carry and so which pairs match.
 */
#include "scopix/keyslots/slots.h"

#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

using namespace Scopix;

namespace {

class SlotsTest : public ::testing::Test {
 protected:
  void start(UnitMode mode, const std::string* fnDelta) {
    // These are globals that outlive a test, so they are reset before the new settings go in.
    program = ProgramState{};
    keySlots = SlotState{};
    program.unitMode = mode;
    program.tempDir = TestSupport::dosPath(dir.path()) + "\\";
    program.wavName = "C:\\X\\SAMPLE.WAV";
    program.byteRate = 88200;
    // Format 3 means four bytes per frame, which turns byte positions of the view into the sample
    // numbers expected below.
    program.sampleFormat = 3;
    // A null pointer leaves the directory without a file, which is the case of a first start.
    if (fnDelta) TestSupport::writeFile(dir / "FnDelta.TXT", *fnDelta);
    readSlotsAtStart();
  }
  // Slots are numbered from 1 here, as in their titles, but stored from 0.
  std::string value(int k) { return keySlots.slots[size_t(k - 1)].value; }
  std::string title(int k) { return keySlots.slots[size_t(k - 1)].title; }
  std::string written() {
    writeSlotsAtEnd();  // into the file of any spelling that is there
    bool old = TestSupport::exists(dir / "FnDelta.TXT");
    return TestSupport::readFile(dir / (old ? "FnDelta.TXT" : "FNDELTA.TXT"));
  }
  TestSupport::TempDir dir;
};

TEST_F(SlotsTest, MatchingTitlesGiveValuesWithOneBlank) {
  std::string file =
      "File #1\r\nOTHER\r\nSample #2\r\n1234\r\nSample #5\r\n12345678901234567890\r\n"
      "sample #6\r\n9\r\nSample #7\r\nlost\r\nSample #1\r\n";
  start(UnitMode::samples, &file);
  EXPECT_EQ(value(2), "1234 ");
  EXPECT_EQ(value(5), "123456789012345");  // the first 15 characters, no room for a blank
  EXPECT_EQ(value(6), "");                 // titles compare with case
  EXPECT_EQ(value(7), "");                 // "Auxiliary #1" in the sample unit
  EXPECT_EQ(value(1), "");                 // a last title without a value line
  EXPECT_EQ(title(7), "Auxiliary #1");
}

TEST_F(SlotsTest, StartTimeKeepsItsColonInTheFile) {
  std::string file = "Start time\r\n12.50:\r\nEnd time\r\n20.00 \r\n";
  start(UnitMode::milliseconds, &file);
  // The colon after the start time is dropped on reading and replaced by the one blank; `written`
  // shows it coming back. The blank already behind 20.00 is not doubled.
  EXPECT_EQ(value(3), "12.50 ");
  EXPECT_EQ(value(4), "20.00 ");
  EXPECT_EQ(written(), "File #1\r\nSAMPLE \r\nStart time\r\n12.50:\r\nEnd time\r\n20.00 \r\n");
}

TEST_F(SlotsTest, OnlyTenTitleLinesAreRead) {
  std::string file;
  for (int i = 0; i < 10; ++i) file += "Nobody\r\nx\r\n";
  // A title that would match, but in the eleventh pair: slot 1 staying empty shows that reading
  // stopped after ten.
  file += "Sample #1\r\n5\r\n";
  start(UnitMode::samples, &file);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(value(k), "") << k;
}

TEST_F(SlotsTest, NoFileMeansDefaultsAndTheNameIsWrittenBack) {
  start(UnitMode::milliseconds, nullptr);
  const char* titles[] = {"Auxiliary #1", "Auxiliary #2", "Start time",   "End time",     "Parameter #1",
                          "Parameter #2", "Parameter #3", "Parameter #4", "Parameter #5", "Parameter #6"};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(title(k), titles[k - 1]);
  // Slots without a value are left out, so just the name pair remains.
  EXPECT_EQ(written(), "File #1\r\nSAMPLE \r\n");
}

TEST_F(SlotsTest, StartValuesAndAssignment) {
  start(UnitMode::samples, nullptr);
  // `start` does not reset the view, so both ends are set here. At four bytes per frame, 40 and
  // 4000 become samples 10 and 1000.
  view.viewStart = 40;
  view.viewEnd = 4000;
  giveStartValues();
  EXPECT_EQ(value(3), "10 ");
  EXPECT_EQ(value(4), "1000 ");
  assignSlot(4, "500");
  EXPECT_EQ(slotStatusText(4), " Sample #4: 500 ");
  EXPECT_EQ(slotStatusText(5), " F5: Unassigned (Sample #5) ");
  program.unitMode = UnitMode::milliseconds;
  resetEmptySlotTitles();
  EXPECT_EQ(title(5), "Parameter #1");
  EXPECT_EQ(title(4), "Sample #4");  // a slot with a value keeps its title
  // Index 2 is slot 3. Once empty, it takes a new title and value in milliseconds, while slot 4
  // keeps its 500 through the second giveStartValues.
  keySlots.slots[2].value.clear();
  giveStartValues();
  EXPECT_EQ(title(3), "Start time");
  EXPECT_EQ(value(3), "0.45 ");  // 40 bytes at 88200 bytes per second
  EXPECT_EQ(written(), "File #1\r\nSAMPLE \r\nStart time\r\n0.45:\r\nSample #4\r\n500 \r\n");
}

}  // namespace
