/*
 * Checks the function key slots, a global table of titles and values filled from a sample or from
 * a text file. Captured positions are turned from bytes into frames. The same positions go to
 * Scopix as a command line and title/value pairs, and readViewPairs takes the edited values back
 * into the slots.
 */
#include <gtest/gtest.h>

#include "tests/support/testsupport.h"
#include "voxed/exchange/keyslots.h"
#include "voxed/lines/lineops.h"

using namespace Voxed;

TEST(VoxedKeySlots, CaptureTakesSetPositionsInFramesAndAllFactors) {
  // The slots are shared by all tests, so each test resets them before relying on their content.
  resetKeySlots();
  EXPECT_EQ(keySlots[6].title, "Att");
  EXPECT_EQ(keySlots[6].value, "1");
  keySlots[0] = {"Kept", "7"};
  SampleNode s = defaultSample();  // 16-bit stereo
  s.loopStart = 4000;
  s.decayFactor = 250;
  captureFunctionKeys(s);
  EXPECT_EQ(keySlots[0].title, "Kept");  // a position of none leaves its slot
  EXPECT_EQ(keySlots[4].title, "Loop start");
  EXPECT_EQ(keySlots[4].value, "1000");
  EXPECT_EQ(keySlots[7].value, "250");
}

TEST(VoxedKeySlots, ViewHandsPositionsToScopixAndTakesThemBack) {
  SampleNode s = defaultSample();
  s.sampleName = "PIANO";
  s.dataLength = 40000;
  // The number after /es is the release end in frames, 400 / 4 = 100. With none or 0 the data
  // length is used, 40000 / 4 = 10000.
  EXPECT_EQ(viewCommandLine("", "C:\\QL\\WAV\\", s), " C:\\QL\\WAV\\PIANO /es 10000");
  s.attackEnd = 0;
  s.releaseEnd = 400;
  EXPECT_EQ(viewCommandLine("C:\\T\\", "W\\", s), "/TD C:\\T\\ W\\PIANO /es 100");
  s.releaseEnd = 0;
  EXPECT_EQ(viewCommandLine("", "W\\", s), " W\\PIANO /es 10000");  // release end 0: the data length
  EXPECT_EQ(viewCommandLine("C:\\MY T\\", "C:\\MY QL\\WAV\\", s),
            "/TD \"C:\\MY T\\\" \"C:\\MY QL\\WAV\\PIANO\" /es 10000");
  auto pairs = viewPairs(s);
  // Attack and release end are both 0, which counts as set; the positions at -1 are left out.
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].title, "Sample #1");
  EXPECT_EQ(pairs[1].title, "Sample #4");
  EXPECT_EQ(pairs[1].value, "0");

  TestSupport::TempDir tmp;
  TestSupport::writeFile(tmp / "FNDELTA.TXT",
                         "Sample #3\r\n12345678901234567890\r\nsample #1\r\nx\r\n"
                         " Sample #2\r\ny\r\nSample #5\r\n");
  resetKeySlots();
  keySlots[0].value = "keep";
  keySlots[4].value = "gone";
  readViewPairs(TestSupport::dosPath(tmp / "FNDELTA.TXT"));
  // The 20 characters in the file are cut to 15.
  EXPECT_EQ(keySlots[2].value, "123456789012345");
  EXPECT_EQ(keySlots[0].value, "keep");  // titles are compared exactly
  EXPECT_EQ(keySlots[1].value, "");
  EXPECT_EQ(keySlots[4].value, "");      // the file ends after the title
  // The file's "Sample #3" selects the slot but does not replace its title.
  EXPECT_EQ(keySlots[2].title, "Sustain end");
}
