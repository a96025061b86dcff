/*
 * Checks the command-line text built from the shared test-note switches and the list-file path and
 * song name cut from a temporary file's path; the switches outlive a call, so the test resets them
 * before use.
 */
#include <gtest/gtest.h>

#include "voxed/play/testnote.h"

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
  // With all switches off nothing follows the song name.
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
