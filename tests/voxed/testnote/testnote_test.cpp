/*
 * Checks how a single test note is prepared for Songbake: the option string, the file names
 * derived from the temporary file, and the LST text itself. The settings are globals that outlive
 * a test, so the tests that depend on them call resetTestNote() first. The expected strings are
 * compared whole, which makes option order, blanks and CR LF part of what is checked.
 */
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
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
  EXPECT_EQ(pipewinCommandLine("C:\\QL\\EXE\\Songbake", testNoteFiles("C:\\QL\\TEMP\\TEMP.WAV"),
                               "C:\\QL\\WAV\\"),
            "I94V32900900133 C:\\QL\\EXE\\Songbake TEMP /LST C:\\QL\\TEMP\\ /WAV C:\\QL\\WAV\\ "
            "/Song C:\\QL\\TEMP\\ /M /8b /22k");
  // Clears the flags set above, so the next command line ends after the /Song directory without
  // options.
  resetTestNote();
  // Paths with blanks are quoted; an empty song name leaves two blanks.
  EXPECT_EQ(pipewinCommandLine("C:\\MY QL\\EXE\\Songbake", testNoteFiles("C:\\MY QL\\"),
                               "C:\\MY QL\\WAV\\"),
            "I94V32900900133 \"C:\\MY QL\\EXE\\Songbake\"  /LST \"C:\\MY QL\\\" "
            "/WAV \"C:\\MY QL\\WAV\\\" /Song \"C:\\MY QL\\\"");
}

TEST(VoxedTestNote, LstFileBesideTheTemporaryFile) {
  TestNoteFiles f = testNoteFiles("C:\\QL\\TEMP\\TEMP.WAV");
  EXPECT_EQ(f.lstPath, "C:\\QL\\TEMP\\TEMP.LST");
  EXPECT_EQ(f.songName, "TEMP");
  EXPECT_EQ(f.songDir, "C:\\QL\\TEMP\\");
  // A name without an extension gets .LST appended, while TEMP.WAV had its extension replaced.
  f = testNoteFiles("D:\\OUT\\NOTE");
  EXPECT_EQ(f.lstPath, "D:\\OUT\\NOTE.LST");
  f = testNoteFiles("");
  EXPECT_EQ(f.lstPath, ".LST");
  EXPECT_EQ(f.songName, "");
  EXPECT_EQ(f.songDir, dos::currentDir() + "\\");  // relative ones against the current directory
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
  ASSERT_EQ(writeTestNote(TestSupport::dosPath(tmp / "T.LST"), s), dos::ResultWrite::written);
  EXPECT_EQ(TestSupport::readFile(tmp / "T.LST"),
            "1500\r\n{\r\nPIANO 48 64 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1\r\n"
            "[\r\n48\r\n0 ON 100\r\n1500 OFF 64\r\n]\r\n}\r\n");
  testPressure = 63;
  testModulation = 10;
  // Both controllers follow the ON line: duration, brace, instrument, bracket, key and ON take
  // indices 0 to 5, so PRS lands at 6 and MOD at 7.
  std::vector<std::string> lines = testNoteLines(s);
  EXPECT_EQ(lines[6], "0 PRS 63");
  EXPECT_EQ(lines[7], "0 MOD 10");
  // The directory NO was not made in the temporary directory, so creating the file fails.
  EXPECT_EQ(writeTestNote(TestSupport::dosPath(tmp / "NO/T.LST"), s), dos::ResultWrite::notCreated);
}
