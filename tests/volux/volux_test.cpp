/*
 * Runs VOLUX.EXE as a child process and compares its printed table or error, its exit code and the
 * driver calls in the trace file. A Card is a private copy of the suite whose mixer and trace
 * files are handed over through the environment. Its mixer file lasts from run to run, so a second
 * run can show what the first one wrote. The error tests use the absence of both files as proof
 * that the driver was left alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/testsupport.h"
#include "volux/driverloader.h"

using TestSupport::dosPath;
using TestSupport::readFile;

namespace {

// The text holds five line ends, which the line count in the first test adds to those of the
// table.
const char* const banner =
    "\n"
    " ┌──────────────────────────────────────┐\n"
    " │ QL Volux                 Version 1.0 │\n"
    " │ Sound Blaster mixer levels           │\n"
    " └──────────────────────────────────────┘\n";

// The base is constructed before the members, so their initialisers can already build paths from
// *this.
struct Card : TestSupport::SuiteCopy {
  std::string mixer = *this / "mixer.dat";
  std::string traceFile = *this / "trace.txt";
  // The defaults describe a working setup; an error test replaces just the one value it wants to
  // break.
  TestSupport::RunResult volux(const std::vector<std::string>& args,
                               const char* blaster = "A220 I5 D1 H5 T6",
                               const std::string& sound = dosPath(QL_SB16)) {
    std::vector<std::string> env = {"QL_MIXER=" + mixer, "QL_TRACE=" + traceFile,
                                    "SOUND=" + sound};
    env.push_back(std::string("BLASTER=") + blaster);
    return TestSupport::run(exe("VOLUX.EXE"), args, path(), env);
  }
};

// Returns the text from the label up to the line end. A missing label gives an empty string, so
// the comparison fails instead of substr throwing.
std::string rowOf(const std::string& out, const std::string& label) {
  size_t at = out.find(label);
  return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

}  // namespace

TEST(Volux, SetsTheNamedLevelsAndShowsThemAll) {
  Card c;
  // A single number sets both columns and a pair sets them separately: "200:100" shows as 200 and
  // 100. Option letters work in either case, as /M and /w show.
  auto r = c.volux({"/M", "200", "/w", "200", "/V", "200:100", "/G", "3", "/B", "0:255"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.starts_with(banner));
  EXPECT_EQ(rowOf(r.out, "│ MIDI"), "│ MIDI   Volume │ 0-255 │  │ 200 │ 200 │");
  EXPECT_EQ(rowOf(r.out, "│ WAV"), "│ WAV    Volume │ 0-255 │  │ 200 │ 200 │");
  EXPECT_EQ(rowOf(r.out, "│ Master"), "│ Master Volume │ 0-255 │  │ 200 │ 100 │");
  EXPECT_EQ(rowOf(r.out, "│ Gain"), "│ Gain    Level │   1-3 │  │   3 │   3 │");
  EXPECT_EQ(rowOf(r.out, "│ Bass"), "│ Bass    Level │ 0-255 │  │   0 │ 255 │");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5 + 14);
  // Sources 5 and 6 are read, never written.
  std::string trace = readFile(c.traceFile);
  EXPECT_NE(trace.find("AUXDRV 7 0006"), std::string::npos);
  EXPECT_EQ(trace.find("AUXDRV 6 0005"), std::string::npos);
  EXPECT_EQ(trace.find("AUXDRV 6 0006"), std::string::npos);
  // The calls come in the order init, reads, writes, end.
  EXPECT_LT(trace.find("AUXDRV 4"), trace.find("AUXDRV 22"));
  // rfind takes the last call of a kind, so one comparison speaks for all calls of that kind.
  EXPECT_LT(trace.rfind("AUXDRV 7"), trace.find("AUXDRV 21"));
  EXPECT_LT(trace.rfind("AUXDRV 6"), trace.rfind("AUXDRV 5 "));
  // The next run reads what this one wrote.
  auto again = c.volux({});
  EXPECT_EQ(rowOf(again.out, "│ MIDI"), "│ MIDI   Volume │ 0-255 │  │ 200 │ 200 │");
}

TEST(Volux, ErrorsLeaveTheMixerAlone) {
  Card c;
  struct Case { std::vector<std::string> args; const char* message; };
  // An empty side of the colon is mostly reported as a bad pair, while text that is no number or
  // out of range is a bad value. Gain is tried on both sides of its range 1-3. An option in place
  // of a value counts as missing, but "-1" is taken as a value and refused.
  const Case cases[] = {
      {{"/V", "200:"}, "Illegal master Volume pair."},
      {{"/V", ":100"}, "Illegal master Volume pair."},
      {{"/V", "256"}, "Illegal master Volume value."},
      {{"/G", "0"}, "Illegal Gain level value."},
      {{"/G", "4"}, "Illegal Gain level value."},
      {{"/B", "1:x"}, "Illegal Bass level value."},
      {{"/B", "1:"}, "Illegal Bass level volume pair."},
      {{"/W"}, "WAV volume missing."},
      {{"/W", "/M", "3"}, "WAV volume missing."},
      {{"200"}, "Illegal option."},
      {{"/X", "1"}, "Illegal option."},
      {{"/T", "-1"}, "Illegal Treble level value."},
      {{"/C", ""}, "Illegal CD volume value."},
      {{"/L", "1:2:3"}, "Illegal Line volume value."},
  };
  for (const Case& k : cases) {
    auto r = c.volux(k.args);
    EXPECT_EQ(r.exitCode, 1) << k.message;
    // The whole output is compared, so an error must also keep the table from being printed.
    EXPECT_EQ(r.out, std::string(banner) + "\n   ERROR: " + k.message + "\n\n") << k.message;
  }
  EXPECT_FALSE(TestSupport::exists(c.traceFile));  // the driver was never called

  // An empty BLASTER counts as not set; "X9" is set but cannot be understood.
  auto noBlaster = c.volux({}, "");
  EXPECT_EQ(noBlaster.out, std::string(banner) + "\n   ERROR: BLASTER environment not set.\n\n");
  EXPECT_EQ(noBlaster.exitCode, 1);
  auto badBlaster = c.volux({"/M", "1"}, "X9");
  EXPECT_EQ(badBlaster.out, std::string(banner) + "\n   ERROR: BLASTER environment not valid.\n\n");
  EXPECT_EQ(badBlaster.exitCode, 1);
  auto noDriver = c.volux({}, "A220 I5", dosPath(c / "NONE"));
  EXPECT_EQ(noDriver.out, std::string(banner) + "\n   ERROR: Can not load AUXDRV.DRV.\n\n");
  EXPECT_EQ(noDriver.exitCode, 1);
  // Holds for all the runs above, including the one that failed to load the driver.
  EXPECT_FALSE(TestSupport::exists(c.mixer));
}

TEST(Volux, RefusesAnOldDriver) {
  Card c;
  std::filesystem::create_directories(c / "SB/DRV");
  // An image of version 3.01: the tag with its 0 byte, then the version word.
  TestSupport::writeFile(c / "SB/DRV/AUXDRV.DRV", std::string("QLAUXDRV\0\x01\x03", 11));
  auto r = c.volux({}, "A220 I5", dosPath(c / "SB"));
  EXPECT_EQ(r.out, std::string(banner) + "\n   ERROR: Need AUXDRV.DRV version 3.02+.\n\n");
  EXPECT_EQ(r.exitCode, 1);
  // Without SOUND the driver is looked for in the current directory.
  std::filesystem::copy_file(std::string(QL_SB16) + "/DRV/AUXDRV.DRV", c / "AUXDRV.DRV");
  auto here = c.volux({}, "A220 I5", "");
  EXPECT_EQ(here.exitCode, 0);
  EXPECT_NE(here.out.find("│ MIDI"), std::string::npos) << here.out;
}

TEST(Volux, FindsTheDriverUnderASoundValueEndingInABackslash) {
  Card c;
  // With or without the final backslash, the joined path must contain exactly one before DRV.
  for (const std::string& sound : {dosPath(QL_SB16), dosPath(QL_SB16) + "\\"}) {
    ::setenv("SOUND", sound.c_str(), 1);
    // This call runs in the test process and reads the variable set above, whereas volux() passes
    // SOUND to its child separately.
    EXPECT_EQ(DriverLoader::findSoundDriver("AUXDRV.DRV"), dosPath(QL_SB16) + "\\DRV\\AUXDRV.DRV");
    auto r = c.volux({}, "A220 I5", sound);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("│ MIDI"), std::string::npos) << r.out;
  }
  ::unsetenv("SOUND");
}
