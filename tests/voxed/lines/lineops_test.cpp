#include <gtest/gtest.h>

#include "voxed/lines/lineops.h"
#include "voxed/rows/rows.h"

using namespace Voxed;

namespace {

// The rows as a string: "c" for a comment, the sample's name otherwise, in
// row order; checks that the numbering is gapless.
std::string rows() {
  std::string s;
  for (int32_t n = 1; n <= rowCount(); ++n) {
    RowRecord r = findRow(n);
    EXPECT_TRUE(r.sample || r.comment) << "gap at " << n;
    if (r.comment) s += "c ";
    if (r.sample) s += r.sample->sampleName + " ";
  }
  return s;
}

SampleNode named(const char* name, int32_t line) {
  SampleNode s = defaultSample();
  s.sampleName = name;
  s.lineNumber = line;
  s.adjusted = false;
  return s;
}

// A five-row instrument: A, comment, B, comment, C.
void fiveRows() {
  instrument.clear();
  instrument.sampleList = {named("A", 1), named("B", 3), named("C", 5)};
  instrument.commentList = {{2, "#2"}, {4, "#4"}};
}

}  // namespace

TEST(VoxedLineOps, FirstDataRowHasTheDefaults) {
  instrument.clear();
  int32_t current = 1;
  ASSERT_TRUE(insertRow(true, false, current));
  EXPECT_EQ(current, 1);
  const SampleNode& s = instrument.sampleList.at(0);
  EXPECT_EQ(s.lineNumber, 1);
  EXPECT_EQ(s.sampleName, "EMPTY");
  EXPECT_EQ(s.highKey, 127);
  EXPECT_EQ(s.baseVolume, 64);
  EXPECT_EQ(s.modRate, 10);
  EXPECT_EQ(s.loopEnd, -1);
  EXPECT_TRUE(s.adjusted);
  EXPECT_TRUE(instrument.unsavedChanges);
}

TEST(VoxedLineOps, AboveAndBelowRenumberTheRest) {
  fiveRows();
  int32_t current = 3;
  insertRow(false, true, current);  // below line 3
  EXPECT_EQ(current, 4);
  EXPECT_EQ(rows(), "A c B c c C ");
  fiveRows();
  current = 3;
  insertRow(true, false, current);  // above line 3: copies B, the sample that follows
  EXPECT_EQ(current, 3);
  EXPECT_EQ(rows(), "A c B B c C ");
  fiveRows();
  current = 2;
  insertRow(true, true, current);  // below the comment on line 2: copies A, the one before
  EXPECT_EQ(rows(), "A c A B c C ");
  fiveRows();
  instrument.commentList.push_back({6, "#6"});
  current = 6;
  insertRow(true, false, current);  // above a comment after the last sample: copies C
  EXPECT_EQ(rows(), "A c B c C C c ");
}

TEST(VoxedLineOps, DeleteClosesTheGap) {
  fiveRows();
  int32_t current = 5;
  deleteRow(current);  // the last line: the one before becomes current
  EXPECT_EQ(current, 4);
  EXPECT_EQ(rows(), "A c B c ");
  current = 1;
  deleteRow(current);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(rows(), "c B c ");
  EXPECT_TRUE(instrument.unsavedChanges);

  instrument.clear();
  instrument.commentList = {{1, "#"}};
  instrument.unsavedChanges = true;
  current = 1;
  deleteRow(current);  // the only line: empty and unchanged
  EXPECT_TRUE(instrumentEmpty());
  EXPECT_EQ(current, 1);
  EXPECT_FALSE(instrument.unsavedChanges);
}
