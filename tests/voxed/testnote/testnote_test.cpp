#include <gtest/gtest.h>

#include "tests/support/testsupport.h"
#include "voxed/lines/lineops.h"
#include "voxed/testnote/testnote.h"

using namespace Voxed;

TEST(VoxedTestNote, SongbakeOptionsInTheirOrder) {
  resetTestNote();
  EXPECT_EQ(songbakeOptions(), "");  // stereo, 16 bits, 44100 Hz
  testMono = test8Bit = test11k = true;
  EXPECT_EQ(songbakeOptions(), " /M /8b /11k");
  test11k = false;
  test22k = true;
  EXPECT_EQ(pipewinCommandLine("TEMP", "C:\\QL\\WAV\\"),
            "I94V32900900133 EXE\\Songbake TEMP /LST TEMP /WAV C:\\QL\\WAV\\ /Song TEMP /M /8b /22k");
  resetTestNote();
  EXPECT_EQ(pipewinCommandLine("", "W\\"),
            "I94V32900900133 EXE\\Songbake  /LST TEMP /WAV W\\ /Song TEMP");
}

TEST(VoxedTestNote, LstFileBesideTheTemporaryFile) {
  TestNoteFiles f = testNoteFiles("C:\\QL\\TEMP\\TEMP.WAV");
  EXPECT_EQ(f.lstPath, "C:\\QL\\TEMP\\TEMP.LST");
  EXPECT_EQ(f.songName, "TEMP");
  f = testNoteFiles("D:\\OUT\\NOTE");
  EXPECT_EQ(f.lstPath, "D:\\OUT\\NOTE.LST");
  f = testNoteFiles("");
  EXPECT_EQ(f.lstPath, ".LST");
  EXPECT_EQ(f.songName, "");
}

TEST(VoxedTestNote, OneNoteLstFile) {
  resetTestNote();
  SampleNode s = defaultSample();
  s.sampleName = "PIANO";
  s.lowKey = 48;
  s.attackEnd = -1;
  testDuration = 1500;
  testVelocity = 100;
  TestSupport::TempDir tmp;
  ASSERT_TRUE(writeTestNote(TestSupport::dosPath(tmp / "T.LST"), s));
  EXPECT_EQ(TestSupport::readFile(tmp / "T.LST"),
            "1500\r\n{\r\nPIANO 48 64 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1\r\n"
            "[\r\n48\r\n0 ON 100\r\n1500 OFF 64\r\n]\r\n}\r\n");
  testPressure = 63;
  testModulation = 10;
  std::vector<std::string> lines = testNoteLines(s);
  EXPECT_EQ(lines[6], "0 PRS 63");
  EXPECT_EQ(lines[7], "0 MOD 10");
  EXPECT_FALSE(writeTestNote(TestSupport::dosPath(tmp / "NO/T.LST"), s));
}
