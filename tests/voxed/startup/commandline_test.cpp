/*
 * Runs word lists through the command-line parser and error codes through the start-up message
 * function. An option takes the next word as its value; other words are file names, of which the
 * last one counts.
 */
#include <gtest/gtest.h>

#include "voxed/startup/commandline.h"
#include "voxed/startup/startupmessages.h"

using namespace Voxed;

// Directories get a backslash but keep their case, while file names become upper case with .PRG.
// In /PRG /x the second word is used up as the missing value: read as an unknown option, it would
// have left code 2 instead of 3.
TEST(VoxedCommandLine, OptionsAndWords) {
  struct Case {
    std::vector<std::string> words;
    int error;
    std::string prg, wav, td, file;
  } cases[] = {
      {{"/prg", "Instr", "piano"}, 0, "Instr\\", "", "", "PIANO"},
      {{"/WAV", "C:\\W\\", "a", "b.prg"}, 0, "", "C:\\W\\", "", "B.PRG"},
      {{"x", "/TD"}, 105, "", "", "", "X"},
      // "/WAV" is consumed as the missing value of "/TD"; "d" is a directory no more
      {{"/TD", "/WAV", "d"}, 105, "", "", "", "D"},
      {{"/PRG", "/x"}, 3, "", "", "", ""},
      {{"/q", "/WAV"}, 4, "", "", "", ""},  // the last failing word wins
      {{"/WAV", "/q", "/Td", "t"}, 4, "", "", "t\\", ""},
      {{"/q", "/td", "temp"}, 2, "", "", "temp\\", ""},
  };
  for (const Case& c : cases) {
    CommandLineValues v;
    EXPECT_EQ(processCommandLine(c.words, v), c.error) << c.words[0];
    EXPECT_EQ(v.prgDirectory, c.prg);
    EXPECT_EQ(v.wavDirectory, c.wav);
    EXPECT_EQ(v.tempDir, c.td);
    EXPECT_EQ(v.prgFileName, c.file);
  }
}

// The code decides which path is shown: 34 and 35 concern the WAV file, 16 and 104 the instrument
// file.
TEST(VoxedStartupMessages, PathsOnTheSecondLine) {
  const std::string prg = "C:\\QL\\PRG\\X.PRG", wav = "C:\\QL\\WAV\\S.WAV";
  using Lines = std::vector<std::string>;
  EXPECT_EQ(startupMessage(1, prg, wav), Lines{"Premature termination in VOXED.INI"});
  EXPECT_EQ(startupMessage(16, prg, wav), (Lines{"Can not open input file", "          " + prg + "."}));
  EXPECT_EQ(startupMessage(34, prg, wav), (Lines{"Premature termination in file", "          " + wav + "."}));
  EXPECT_EQ(startupMessage(35, prg, wav), Lines{wav + " is not a WAV."});
  EXPECT_EQ(startupMessage(104, prg, wav),
            (Lines{"Expression sensitivity out of range in", "          " + prg + "."}));
  EXPECT_EQ(startupMessage(98, prg, wav)[0], "Unsupported sample rate value in");
}
