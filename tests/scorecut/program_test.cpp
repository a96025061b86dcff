/*
 * Runs SCORECUT.EXE as a separate process in a scratch copy of the suite tree and compares its
 * exit code, its whole output and the files it leaves behind. A test first writes the MIDI, PRG
 * and exchange files, then calls run, which starts the program from the folder above the tree.
 * Relative directories on the command line are therefore expected to resolve against the tree, not
 * the current folder. The copy needs QL_TREE in the environment.
 */
#include "tests/scorecut/scorecutfixture.h"
#include "tests/scorecut/suitecopy.h"

namespace {

using ScorecutTest::crlf;

const std::string banner =
    "\n"
    " ┌──────────────────────────────────────┐\n"
    " │ QL Scorecut              Version 1.0 │\n"
    " │ Converts MIDI files to LST lists     │\n"
    " └──────────────────────────────────────┘\n";

class ScorecutProgram : public ScorecutTest::SuiteCopy {
 protected:
  // At the default tempo the note lasts 96 ticks of 96 per quarter, so 500 ms. A failed ASSERT
  // here leaves only this helper, and the calling test goes on.
  void writeSong(const std::string& rel) {
    Fixtures::MidiTrack t;
    t.event(0, {0x90, 60, 100}).event(96, {0x80, 60, 0}).end();
    ASSERT_TRUE(Fixtures::writeMidi(root + "/" + rel, 0, 96, {t}));
  }
};

TEST_F(ScorecutProgram, ErrorsShowBannerAndMessage) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "No MIDI source file."},
      {{"/x"}, "Unknown command line option."},
      {{"song", "/d"}, "/drums <track>:<channel> missing."},
      {{"song", "/d", "1:17"}, "Invalid /drums <track>:<channel>."},
      {{"a", "b", "c"}, "Too many filenames."},
      {{"nosuch"}, "Can not open source file."},
  };
  for (const auto& [args, message] : cases) {
    ScorecutTest::ProgramRun r = run("SCORECUT.EXE", args);
    EXPECT_EQ(r.exitCode, 1) << message;
    EXPECT_EQ(r.output, banner + "\n   ERROR: " + message + "\n");
    // With /q in front the same mistake must still give exit code 1, but without banner or
    // message.
    std::vector<std::string> quiet = args;
    quiet.insert(quiet.begin(), "/q");
    r = run("SCORECUT.EXE", quiet);
    EXPECT_EQ(r.exitCode, 1) << message;
    EXPECT_EQ(r.output, "") << message;
  }
}

TEST_F(ScorecutProgram, ConvertsSilentlyAndReportsNames) {
  writeSong("MID/SONG.MID");
  writeFile("PRG/0.PRG", "c0-g10 PIANO c4" + ScorecutTest::plainValues + "\r\n");
  // Stale content, which the run has to replace as a whole. With no destination given, both
  // entries take the source name.
  writeFile("TEMP/FNDELTA.TXT", "old\r\n");
  ScorecutTest::ProgramRun r = run("SCORECUT.EXE", {"song", "/TD", "C:" + root + "/TEMP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(readFile("LST/SONG.LST"),
            crlf({"500", "{", "PIANO 48" + ScorecutTest::plainValues + " ", "[", "60",
                  "0 ON 100", "500 OFF 0", "]", "}"}));
  EXPECT_EQ(readFile("TEMP/FNDELTA.TXT"), crlf({"File #1", "SONG", "File #2", "SONG"}));

  // Another source name and extension, a destination, and the directories given.
  std::system(("mkdir -p " + root + "/ALT/M " + root + "/ALT/L").c_str());
  writeSong("ALT/M/TUNE.XYZ");
  std::system(("cp " + root + "/PRG/0.PRG " + root + "/ALT/I0.PRG").c_str());
  // The /PRG value is a plain prefix: "alt\i" joined with "0.PRG" finds the copy named I0.PRG. The
  // typed extension .xyz is kept for the source, while "out" gets .LST.
  r = run("SCORECUT.EXE", {"tune.xyz", "out", "/MID", "ALT\\M\\", "/PRG", "alt\\i", "/LST",
                           "ALT\\L\\", "/td", "C:" + root + "/TEMP/"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(exists("ALT/L/OUT.LST"));
  EXPECT_EQ(readFile("TEMP/FNDELTA.TXT"), crlf({"File #1", "TUNE", "File #2", "OUT"}));

  // After an error the exchange file is left alone and no LST file is written.
  r = run("SCORECUT.EXE", {"missing", "/td", "C:" + root + "/TEMP"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(readFile("TEMP/FNDELTA.TXT"), crlf({"File #1", "TUNE", "File #2", "OUT"}));
  EXPECT_FALSE(exists("LST/MISSING.LST"));
}

TEST_F(ScorecutProgram, WriteFailureIsAFatalError) {
  writeSong("MID/SONG.MID");
  writeFile("PRG/0.PRG", "c0-g10 PIANO c4" + ScorecutTest::plainValues + "\r\n");
  writeFile("LST/SONG.LST", "previous\r\n");
  // No byte can be written: the disk is full from the start.
  const std::string fullDisk = "trap '' XFSZ && ulimit -f 0";
  // The ignored SIGXFSZ is inherited by the program, so a write past the limit of 0 fails with an
  // error instead of killing the process. Output still arrives, because it goes through a pipe,
  // and this message comes without the banner.
  ScorecutTest::ProgramRun r = run("SCORECUT.EXE", {"song"}, fullDisk);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.output, "\n   ERROR: Generic screwup. Exiting program.\n\n");
  r = run("SCORECUT.EXE", {"/q", "song"}, fullDisk);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(r.output.rfind("Runtime error ", 0), 0u) << r.output;
  // The earlier list must survive, and no temporary file may stay beside it.
  EXPECT_EQ(readFile("LST/SONG.LST"), "previous\r\n");
  EXPECT_FALSE(exists("LST/SONG.$$$"));
}

}  // namespace
