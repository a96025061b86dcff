/*
 * Runs SONGBAKE.EXE as a whole program and checks what a user sees of it: exit code, printed text,
 * the WAV file and the exchange file. Each test builds its own Suite, writes LST files below its
 * root, starts the program through songbake() and reads the results back from disk. The lists hold
 * at most one line, the duration, so the songs are silent and the tests bear on command line,
 * header and file handling rather than on mixing. Files from one run are still there for the next
 * run in the same test, so the order of runs can matter.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "songbake/wavheader.h"
#include "tests/support/testsupport.h"

using TestSupport::SuiteCopy;
using TestSupport::dosPath;
using TestSupport::readFile;
using TestSupport::run;
using TestSupport::writeFile;

namespace {

// Compared byte for byte, so the leading blank line and the spacing inside the box count too.
const char* const banner =
    "\n"
    " ┌──────────────────────────────────────┐\n"
    " │ QL Songbake              Version 1.0 │\n"
    " │ Renders LST event lists to WAV files │\n"
    " └──────────────────────────────────────┘\n";

struct Suite : SuiteCopy {
  TestSupport::RunResult songbake(const std::vector<std::string>& args,
                                  const std::vector<std::string>& env = {}) {
    return run(exe("SONGBAKE.EXE"), args, "/", env);
  }
};

// decode gets a bare pointer without a length, so the string must hold a full header; the callers
// assert the file size first.
WavHeader::Fields headerOf(const std::string& file) {
  return WavHeader::decode(reinterpret_cast<const uint8_t*>(file.data()));
}

}  // namespace

TEST(SongbakeFrame, CommandLineErrorsGiveTheirMessageAfterTheBanner) {
  Suite s;
  // The NODIR case needs a source that opens, so that the destination is the only thing left to
  // fail.
  writeFile(s / "LST/SONG.LST", "0\r\n");
  struct Case { std::vector<std::string> args; const char* message; };
  // An option that needs a value does not take a following option as that value: /N before /Q
  // reports a missing parameter, and the message still appears despite the /Q. Three names are
  // refused for their number although the test writes no A.LST.
  const Case cases[] = {
      {{}, "No LST source file."},
      {{"/M"}, "No LST source file."},
      {{"SONG", "/22K", "/11K"}, "Both /11k and /22k set."},
      {{"SONG", "/N", "0"}, "Illegal /N <parameter>."},
      {{"SONG", "/N", "5"}, "Illegal /N <parameter>."},
      {{"SONG", "/N", "x"}, "Illegal /N <parameter>."},
      {{"SONG", "/N"}, "/N <parameter> missing."},
      {{"SONG", "/N", "/Q"}, "/N <parameter> missing."},
      {{"SONG", "/A", "abc"}, "Illegal /A <factor>."},
      {{"SONG", "/A"}, "/A <factor> missing."},
      {{"SONG", "/LST"}, "/LST <directory> missing."},
      {{"SONG", "/song"}, "/Song <directory> missing."},
      {{"SONG", "/WAV", "/M"}, "/WAV <directory> missing."},
      {{"SONG", "/TD"}, "/TD <directory> missing."},
      {{"A", "B", "C"}, "Too many filenames."},
      {{"SONG", "/X"}, "Unknown command line option."},
      {{"SO?NG"}, "Illegal source filename."},
      {{"SONG", "O UT"}, "Illegal destination filename."},
      {{"NONE"}, "Can not open LST source file."},
      {{"SONG", "/SONG", "NODIR"}, "Can not open destination file."},
  };
  for (const Case& c : cases) {
    auto r = s.songbake(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    // A shorter output makes substr return what there is, so the check fails without throwing.
    // Only the start and the end of the output are pinned here.
    EXPECT_EQ(r.out.substr(0, std::string(banner).size()), banner);
    EXPECT_TRUE(r.out.ends_with(std::string("\n   ERROR: ") + c.message + "\n")) << r.out;
  }
}

TEST(SongbakeFrame, QuietRunsPrintNothing) {
  Suite s;
  writeFile(s / "LST/SONG.LST", "0\r\n");
  auto bad = s.songbake({"/Q", "A", "B", "C"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.out, "");
  auto good = s.songbake({"SONG", "/N", "2", "/Q"});
  EXPECT_EQ(good.exitCode, 0);
  EXPECT_EQ(good.out, "");
}

TEST(SongbakeFrame, BadDurationLines) {
  Suite s;
  // A duration must be digits up to the end of the line: a trailing blank spoils it, and
  // 99999999999 does not fit 32 bits. A blank line is an illegal value, while a file without any
  // line, below, is an unexpected end.
  const char* bad[] = {"-1\r\n", "abc\r\n", "12 \r\n", "99999999999\r\n", "\r\n"};
  for (const char* text : bad) {
    writeFile(s / "LST/BAD.LST", text);
    auto r = s.songbake({"BAD"});
    EXPECT_EQ(r.exitCode, 1) << text;
    EXPECT_TRUE(r.out.ends_with("   ERROR: Illegal duration value.\n")) << text;
  }
  writeFile(s / "LST/EMPTY.LST", "");
  EXPECT_TRUE(s.songbake({"EMPTY"}).out.ends_with("   ERROR: Unexpected end of source file.\n"));
}

TEST(SongbakeFrame, RendersUnderTheSuiteRootFromAnyDirectory) {
  Suite s;
  writeFile(s / "LST/SONG.LST", "1000\r\n");
  auto r = s.songbake({"song"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, std::string(banner) + "\n   Line 1/1: 1000\n");
  std::string wav = readFile(s / "SONG/SONG.WAV");
  // 1000 ms at 44100 frames of 4 bytes are 176400 bytes; with the 44 byte header that makes
  // 176444, filled up to six records of 32768 bytes. The header counts the filling as sound:
  // dataSize is 196608 - 44 and riffSize is 196608 - 8.
  ASSERT_EQ(wav.size(), 196608u);
  auto h = headerOf(wav);
  EXPECT_EQ(h.dataSize, 196564u);
  EXPECT_EQ(h.riffSize, 196600u);
  // The header from offset 22, little endian: 2 channels, rate 0xAC44 = 44100, byte rate 0x2B110 =
  // 176400, block align 4, 16 bits. Comparing raw bytes checks the layout without relying on
  // WavHeader::decode.
  const uint8_t expected[] = {0x02, 0x00, 0x44, 0xAC, 0x00, 0x00, 0x10, 0xB1,
                              0x02, 0x00, 0x04, 0x00, 0x10, 0x00};
  EXPECT_EQ(wav.substr(22, 14), std::string(reinterpret_cast<const char*>(expected), 14));
  EXPECT_EQ(wav.substr(0, 4) + wav.substr(8, 8) + wav.substr(36, 4), "RIFFWAVEfmt data");
  EXPECT_EQ(wav.find_first_not_of('\0', 44), std::string::npos);

  // The directory is put in front of the name as typed.
  std::filesystem::create_directories(s / "LST/LST");
  writeFile(s / "LST/LST/SONG.TXT", "0\r\n");
  // An extension that is given is kept, and OUT without one becomes OUT.WAV.
  ASSERT_EQ(s.songbake({"LST\\SONG.TXT", "OUT", "/Q"}).exitCode, 0);
  EXPECT_EQ(readFile(s / "SONG/OUT.WAV").size(), 32768u);
}

TEST(SongbakeFrame, OutputFormats) {
  Suite s;
  writeFile(s / "LST/SONG.LST", "0\r\n");
  struct Case { std::vector<std::string> options; int channels; uint32_t rate; int bits; char zero; };
  // Silence is 128 in 8-bit samples, which are unsigned, and 0 in 16-bit ones. Giving /11K twice
  // is accepted; it is /11K together with /22K that fails.
  const Case cases[] = {
      {{"/M", "/8B", "/11K"}, 1, 11025, 8, char(128)},
      {{"/8b", "/22k"}, 2, 22050, 8, char(128)},
      {{"/M", "/11K", "/11K"}, 1, 11025, 16, 0},
      {{}, 2, 44100, 16, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"SONG", "/Q"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(s.songbake(args).exitCode, 0);
    std::string wav = readFile(s / "SONG/SONG.WAV");
    ASSERT_EQ(wav.size(), 32768u);  // a song of 0 ms is one record
    auto h = headerOf(wav);
    EXPECT_EQ(h.channels, c.channels);
    EXPECT_EQ(h.sampleRate, c.rate);
    EXPECT_EQ(h.bitsPerSample, c.bits);
    EXPECT_EQ(h.blockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(h.byteRate, c.rate * h.blockAlign);
    EXPECT_EQ(h.dataSize, 32724u);
    EXPECT_EQ(wav.find_first_not_of(c.zero, 44), std::string::npos);
  }
}

TEST(SongbakeFrame, ExchangeFileAfterSuccessOnly) {
  Suite s;
  writeFile(s / "LST/PIECE.LST", "10\r\n");
  std::string td = dosPath(s / "TEMP");
  ASSERT_EQ(s.songbake({"PIECE", "/TD", td, "/Q"}).exitCode, 0);
  // Without a destination name the second entry repeats the source name. The entries carry no
  // extension.
  EXPECT_EQ(readFile(s / "TEMP/FnDelta.TXT"), "File #1\r\nPIECE\r\nFile #2\r\nPIECE\r\n");
  // This failing run names another destination, so an exchange file written too early would show
  // up as a changed second entry.
  ASSERT_EQ(s.songbake({"PIECE.LST", "C:\\TMP\\..\\OTHER.WAV", "/TD", td, "/Q", "/SONG", "SONG"})
                .exitCode, 1);  // no such directory: the old file stays
  EXPECT_EQ(readFile(s / "TEMP/FnDelta.TXT"), "File #1\r\nPIECE\r\nFile #2\r\nPIECE\r\n");
  // /TD works with a trailing backslash as well as without. The new second entry shows that the
  // file is replaced, not appended to.
  ASSERT_EQ(s.songbake({"PIECE", "LATER", "/TD", td + "\\"}).exitCode, 0);
  EXPECT_EQ(readFile(s / "TEMP/FnDelta.TXT"), "File #1\r\nPIECE\r\nFile #2\r\nLATER\r\n");
}

TEST(SongbakeFrame, FatalErrorsEndThroughTheExitProcedure) {
  Suite s;
  writeFile(s / "LST/PIECE.LST", "10\r\n");
  // The list is valid; what fails is the /TD directory, which does not exist. The same failure
  // gives exit code 1 and a message in the normal output, or under /Q exit code 3 and a line in
  // the error output alone.
  auto loud = s.songbake({"PIECE", "/TD", dosPath(s / "NOWHERE")});
  EXPECT_EQ(loud.exitCode, 1);
  EXPECT_TRUE(loud.out.ends_with("\n   ERROR: Generic screwup. Exiting program.\n\n")) << loud.out;
  auto quiet = s.songbake({"PIECE", "/Q", "/TD", dosPath(s / "NOWHERE")});
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "Runtime error 3.\n");
  EXPECT_EQ(quiet.exitCode, 3);
}
