/*
 * Checks the rules for text typed into the editor's cells: key names, bounded numbers, sample
 * names and sample positions. Positions are typed and shown in frames but stored in bytes, with -1
 * for none. Entering one may move others, because attack, decay, sustain and release end must stay
 * in order and the loop must stay within its limits.
 */
#include <gtest/gtest.h>

#include "voxed/cellrules/cellrules.h"
#include "voxed/lines/lineops.h"

using namespace Voxed;

namespace {

// A frame takes 4 bytes here, two channels of 2 bytes, so a stored position is 4 times the typed
// one.
SampleNode stereo16(int32_t dataLength) {
  SampleNode s = defaultSample();  // 16-bit stereo, all positions none
  s.dataLength = dataLength;
  return s;
}

}  // namespace

TEST(VoxedCellRules, TypedKeys) {
  // A key is 12 times the octave plus the semitone: c#4 is 48 + 1 = 49 and g10 is 120 + 7 = 127,
  // the highest allowed, so g#10 is refused. The octave is required, flats and descending ranges
  // fail, and text after a complete key is ignored.
  struct Case {
    const char* text;
    bool ok;
    int low, high;
  } cases[] = {
      {"c#4", true, 49, 49},  {"C#4", true, 49, 49}, {"db4", false, 0, 0},  {"c", false, 0, 0},
      {"c4-c4", true, 48, 48}, {"g4-c4", false, 0, 0}, {"c4 -g4", true, 48, 48},
      {"  c3-b4 ", true, 36, 59}, {"g10", true, 127, 127}, {"g#10", false, 0, 0},
      {"c4x", true, 48, 48}, {"c 4", false, 0, 0}, {"c99999999999", false, 0, 0},
  };
  for (const Case& c : cases) {
    int low = -1, high = -1;
    EXPECT_EQ(parseKeyRange(c.text, low, high), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(low, c.low) << c.text;
      EXPECT_EQ(high, c.high) << c.text;
    }
  }
  int key = 0;
  // Only the first key of a range counts: a4 is 48 + 9 = 57.
  EXPECT_TRUE(parseBaseKey(" a4-c5", key));
  EXPECT_EQ(key, 57);
}

TEST(VoxedCellRules, NumbersAreTestedAsRealsAndTruncated) {
  int32_t v = -1;
  EXPECT_TRUE(parseBoundedNumber("1022.9", 1, 1023, v));
  EXPECT_EQ(v, 1022);
  EXPECT_FALSE(parseBoundedNumber("1023.9", 1, 1023, v));  // the range is tested on the real
  EXPECT_FALSE(parseBoundedNumber("1024", 1, 1023, v));
  EXPECT_FALSE(parseBoundedNumber("0", 1, 1023, v));
  EXPECT_FALSE(parseBoundedNumber("127.5", 0, 127, v));
  EXPECT_TRUE(parseBoundedNumber("126.9", 0, 127, v));
  EXPECT_EQ(v, 126);
  EXPECT_TRUE(parseBoundedNumber("1e2", 0, 100, v));
  EXPECT_FALSE(parseBoundedNumber("abc", 0, 100, v));
  // Outer blanks and the extension are dropped and the rest becomes upper case.
  EXPECT_EQ(typedSampleName(" piano.wav "), "PIANO");
}

TEST(VoxedCellRules, PositionEditorsKeepTheOrder) {
  SampleNode empty = stereo16(0);
  EXPECT_EQ(positionEditorTitle(empty, attackEndField), "Attack end sample [0-0]");
  EXPECT_EQ(applyPositionEntry(empty, attackEndField, "1"), PositionEntry::outOfRange);
  EXPECT_EQ(applyPositionEntry(empty, attackEndField, "0"), PositionEntry::stored);
  EXPECT_EQ(empty.releaseEnd, 0);  // -1 < 0: decay, sustain and release follow
  EXPECT_EQ(empty.loopStart, -1);

  SampleNode s = stereo16(40000);  // 10000 frames
  EXPECT_EQ(positionStartText(s, attackEndField), "NONE");
  // 1000 frames are stored as 4000 bytes. Decay, sustain and release end were none, which is below
  // the new value, so they are raised to it; the loop stays unset.
  applyPositionEntry(s, attackEndField, "1000");
  EXPECT_EQ(s.attackEnd, 4000);
  EXPECT_EQ(s.decayEnd, 4000);
  EXPECT_EQ(s.sustainEnd, 4000);
  EXPECT_EQ(s.releaseEnd, 4000);
  EXPECT_EQ(s.loopEnd, -1);
  // Stores 12000 and pulls the release end up from 4000, which is checked further down.
  applyPositionEntry(s, sustainEndField, "3000");
  EXPECT_EQ(positionEditorTitle(s, loopStartField), "Loop start sample [1000-3000]");
  applyPositionEntry(s, loopStartField, "2000");  // the loop end follows the loop start
  EXPECT_EQ(s.loopEnd, 8000);
  EXPECT_EQ(s.releaseEnd, 12000);
  applyPositionEntry(s, sustainEndField, "1500");  // below the loop: both move down
  EXPECT_EQ(s.loopStart, 6000);
  EXPECT_EQ(s.loopEnd, 6000);
  EXPECT_EQ(positionStartText(s, loopEndField), "1500");
  EXPECT_EQ(applyPositionEntry(s, loopEndField, "1400"), PositionEntry::outOfRange);
  // Clearing the loop start clears the loop end too, but leaves the envelope positions.
  EXPECT_EQ(applyPositionEntry(s, loopStartField, "NONE"), PositionEntry::cleared);
  EXPECT_EQ(s.loopEnd, -1);
  EXPECT_EQ(s.attackEnd, 4000);
  applyPositionEntry(s, decayEndField, "NONE");  // clears all six
  EXPECT_EQ(s.attackEnd, -1);
  EXPECT_EQ(s.releaseEnd, -1);
}

TEST(VoxedCellRules, PositionDialogStaysLeftOfColumn79) {
  int left = 0, right = 0;
  // The right edge is left + title length + 3: 26 + 25 + 3 = 54. The second title has 23
  // characters and would pass column 78, so the box moves left to 78 - 26 = 52.
  positionDialogColumns(26, "Attack end sample [0-100]", left, right);
  EXPECT_EQ(left, 26);
  EXPECT_EQ(right, 54);
  positionDialogColumns(71, "Loop end sample [10-20]", left, right);
  EXPECT_EQ(left, 52);
  EXPECT_EQ(right, 78);
}
