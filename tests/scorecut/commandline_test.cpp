/*
 * Feeds argument lists to the Scorecut command-line parser and checks what it leaves in two
 * globals, errorCode and settings. Both are read straight after each parse, because the next one
 * overwrites them. A code of 0 means that the names, directories and drum list in settings may be
 * read.
 */
#include <gtest/gtest.h>

#include "scorecut/commandline.h"
#include "scorecut/scorecut.h"

namespace {

using Scorecut::errorCode;
using Scorecut::settings;

TEST(ScorecutCommandLine, ErrorStates) {
  // Reading goes from left to right and the first error stands: "/x" before three names gives 2,
  // after them 8. An option followed by another option has no value, so "/td /q" gives 3.
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{}, 1},
      {{"/q"}, 1},
      {{"/x", "song"}, 2},
      {{"song", "/TD"}, 3},
      {{"/td", "/q", "song"}, 3},
      {{"song", "/PRG"}, 4},
      {{"song", "/MID"}, 5},
      {{"song", "/LST"}, 42},
      {{"song", "/D"}, 6},
      {{"/d", "/q", "song"}, 6},
      {{"a", "b", "c"}, 8},
      {{"a", "b", "c", "/x"}, 8},
      {{"/x", "a", "b", "c"}, 2},
      {{"bad*name"}, 9},
      {{"song", "bad*name"}, 10},
      {{"song", "out"}, 0},
  };
  // The last case expects 0 after a run of failures, so a parse must also clear the code of the
  // one before.
  for (const auto& [params, code] : cases) {
    Scorecut::parseCommandLine(params);
    EXPECT_EQ(errorCode, code) << (params.empty() ? "" : params[0]);
  }
}

TEST(ScorecutCommandLine, NamesAndDirectories) {
  Scorecut::parseCommandLine({"song"});
  EXPECT_EQ(settings.srcName, "SONG.MID");
  EXPECT_EQ(settings.dstName, "SONG.LST");
  EXPECT_EQ(settings.midDir, "MID\\");
  EXPECT_EQ(settings.prgDir, "PRG\\");
  EXPECT_EQ(settings.lstDir, "LST\\");
  EXPECT_TRUE(settings.tempDir.empty());

  // Option names are taken in either case. A typed extension is kept, as in SONG.XYZ, while a bare
  // "out" gets .LST.
  Scorecut::parseCommandLine({"song.xyz", "out", "/prg", "C:\\instr", "/td", "C:\\tmp",
                              "/MID", "d:\\m\\", "/lst", "x\\", "/Q"});
  ASSERT_EQ(errorCode, 0);
  EXPECT_EQ(settings.srcName, "SONG.XYZ");
  EXPECT_EQ(settings.dstName, "OUT.LST");
  EXPECT_EQ(settings.prgDir, "C:\\instr");  // as typed, no backslash added
  EXPECT_EQ(settings.tempDir, "C:\\tmp\\");
  EXPECT_EQ(settings.midDir, "d:\\m\\");
  EXPECT_EQ(settings.lstDir, "x\\");
  EXPECT_TRUE(settings.quiet);

  // Without a second name the list file takes over the folder and base name of the source.
  Scorecut::parseCommandLine({"sub\\song.mid"});
  EXPECT_EQ(settings.dstName, "SUB\\SONG.LST");
}

TEST(ScorecutCommandLine, DrumAssignments) {
  const struct {
    const char* value;
    bool valid;
    int32_t track;
    int16_t channel;
  } cases[] = {
      {"2:10", true, 2, 10},  {"ALL:10", true, -1, 10}, {"all:10", true, -1, 10},
      {"1:ALL", true, 1, -1}, {"1:16", true, 1, 16},    {"0:10", false, 0, 0},
      {"1:17", false, 0, 0},  {"1:0", false, 0, 0},     {":10", false, 0, 0},
      {"1:", false, 0, 0},    {"10", false, 0, 0},      {"1:2:3", false, 0, 0},
      {"x:1", false, 0, 0},   {"-1:1", false, 0, 0},
  };
  for (const auto& c : cases) {
    // The valid second assignment proves two things: it does not hide an error in the first, and
    // the list keeps the order typed. Exactly two entries in each round also means that the list
    // is emptied between parses.
    Scorecut::parseCommandLine({"song", "/d", c.value, "/D", "3:4"});
    if (!c.valid) {
      EXPECT_EQ(errorCode, 7) << c.value;
      continue;
    }
    ASSERT_EQ(errorCode, 0) << c.value;
    ASSERT_EQ(settings.drumList.size(), 2u);
    // ALL is stored as -1, which no typed number can produce, since "-1:1" is refused.
    EXPECT_EQ(settings.drumList[0].track, c.track) << c.value;
    EXPECT_EQ(settings.drumList[0].channel, c.channel) << c.value;
    EXPECT_EQ(settings.drumList[1].track, 3);
  }
  EXPECT_EQ(Scorecut::errorMessage(7), "Invalid /drums <track>:<channel>.");
}

}  // namespace
