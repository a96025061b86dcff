/*
 * Runs SPECBACK.EXE on hand-made DFT files and compares the WAV, the screen text and the exit code
 * with values worked out in the test. A file is built by dft from a header and one list of records
 * per channel; the program expands the records into bins up to N/2, transforms them, fades and
 * rounds the samples, and writes them under a temporary name before they take the WAV's place. The
 * later tests hold it to the rule that a refused, failed or killed run leaves the previous WAV
 * unchanged.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <filesystem>

#include "tests/spectrum/support/suitetree.h"

using namespace SpectrumTests;
using Bytes = std::vector<uint8_t>;

namespace {

const std::string title = " QL Specback              Version 1.0 ";
const std::vector<std::string> steps = {"Reading & expanding DFT", "Transforming", "Writing to WAV"};

struct Rec {
  // Raw bytes, so that a test can store distances of several bytes, zero, or cut and oversized
  // ones. Seven bits go in each byte, highest group first, and a set high bit means that another
  // follows.
  std::vector<uint8_t> distance;  // as stored
  int re, im;
};

// A DFT file: the header, then the records of each channel section.
Bytes dft(int bits, int channels, uint32_t samples, const std::vector<std::vector<Rec>>& sections) {
  Bytes f = dftHeader(bits, channels, 22050, samples);
  // Sections follow each other with no separator; one is over when its bin reaches N/2.
  for (const auto& section : sections)
    for (const Rec& r : section) {
      f.insert(f.end(), r.distance.begin(), r.distance.end());
      const Bytes values = encodeValues({r.re, r.im}, bits);
      f.insert(f.end(), values.begin(), values.end());
    }
  return f;
}

// Bins 1, 3 and 4 of an N = 8 spectrum: points 1..7 become (1, 0), (2, 1), (3, 2),
// (0, 0), (3, -2), (2, -1), (1, 0), whose transform is 12, 2, -8, 3.66, -4, 2, 0, -7.66.
const std::vector<Rec> eightPoints = {{{1}, 1, 0}, {{2}, 3, 2}, {{1}, 0, 0}};

RunResult back(const SuiteTree& t, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env = {}) {
  return t.run("SPECBACK.EXE", args, env);
}

}  // namespace

TEST(Specback, ExpandsTransformsAndLeavesTheNamesInTheExchangeFile) {
  SuiteTree t;
  t.writeFile("DFT/SONG.DFT", dft(16, 1, 8, {eightPoints}));
  RunResult r = back(t, {"song", "/TD", "TEMP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, banner(title) + progressText("Specback", "Writing WAV header", steps, 1));
  const Bytes wav = t.readFile("WAV/SONG.WAV");
  const Bytes canonical = wavFile(1, 22050, 16, Bytes(16));
  EXPECT_EQ(Bytes(wav.begin(), wav.begin() + 44), Bytes(canonical.begin(), canonical.begin() + 44));
  // 3.66 and -7.66 are rounded to 4 and -8. Eight samples give a fade length of 0, so sample 0
  // keeps its 12, unlike in Spec386.
  EXPECT_EQ(samples16(wav), (std::vector<int16_t>{12, 2, -8, 4, -4, 2, 0, -8}));
  const Bytes fn = t.readFile("TEMP/FNDELTA.TXT");
  EXPECT_EQ(std::string(fn.begin(), fn.end()),
            "DFT file\r\nSONG.DFT \r\nWAV file\r\nSONG.WAV \r\n"
            "Source file\r\nSONG.DFT \r\nDestination file\r\nSONG.WAV \r\n");
}

TEST(Specback, LongDistancesAreFilledByStraightLines) {
  SuiteTree t;
  // N = 512: bin 1 (0, 0), bin 131 (130, 0) after the distance 130 (81 02), bin 256 (0, 0).
  t.writeFile("DFT/RAMP.DFT", dft(16, 1, 512, {{{{1}, 0, 0}, {{0x81, 0x02}, 130, 0}, {{125}, 0, 0}}}));
  ASSERT_EQ(back(t, {"RAMP", "/Q"}).exitCode, 0);
  std::vector<double> re(257);
  for (int k = 1; k <= 131; ++k) re[size_t(k)] = k - 1;
  // Both lines meet at bin 131: 131 - 1 = 130, and 130 x 125 / 125 = 130.
  for (int k = 131; k <= 256; ++k) re[size_t(k)] = 130.0 * (256 - k) / 125;
  const std::vector<int16_t> got = samples16(t.readFile("WAV/RAMP.WAV"));
  ASSERT_EQ(got.size(), 512u);
  EXPECT_EQ(got[0], 0);  // faded in over one sample
  for (int n = 1; n < 512; ++n) {
    // For a real signal bin N/2 counts once and alternates in sign, while each bin from 1 up to it
    // counts twice, for itself and its mirror N - k; with no imaginary parts only cosines remain.
    double x = re[256] * (n % 2 ? -1 : 1);
    for (int k = 1; k < 256; ++k) x += 2 * re[size_t(k)] * std::cos(2 * M_PI * k * n / 512);
    EXPECT_NEAR(got[size_t(n)], x, 0.5 + 1e-6) << n;
  }
}

TEST(Specback, NamesAndDirectories) {
  SuiteTree t;
  // Created beforehand, since the program reports an output directory that does not exist instead
  // of making it.
  std::filesystem::create_directories(t.path("WAV/SUB"));
  std::filesystem::create_directories(t.path("SPECTRA"));
  const Bytes file = dft(8, 1, 8, {eightPoints});
  for (const char* f : {"DFT/SONG.DFT", "DFT/SUB/SONG.DFT", "DFT/SONG.XYZ", "SPECTRA/X.DFT"})
    t.writeFile(f, file);
  struct Case {
    std::vector<std::string> args;
    std::string made;
  };
  // A name without an extension gets .DFT, one with its own keeps it; a directory in the source
  // name carries over to the WAV side, and lower case becomes upper.
  const Case cases[] = {{{"SONG", "/Q"}, "WAV/SONG.WAV"},
                        {{"SUB\\SONG", "/Q"}, "WAV/SUB/SONG.WAV"},
                        {{"SONG.XYZ", "OUT", "/Q"}, "WAV/OUT.WAV"},
                        {{"/DFT", "SPECTRA", "x", "/q"}, "WAV/X.WAV"}};
  for (const Case& c : cases) {
    EXPECT_EQ(back(t, c.args).exitCode, 0) << c.made;
    EXPECT_TRUE(t.exists(c.made)) << c.made;
  }
}

TEST(Specback, StereoPassesFillTheirOwnSlots) {
  SuiteTree t;
  const std::vector<Rec> other = {{{1}, -2, 1}, {{3}, 0, 0}};
  t.writeFile("DFT/ST.DFT", dft(16, 2, 8, {eightPoints, other}));
  t.writeFile("DFT/L.DFT", dft(16, 1, 8, {eightPoints}));
  t.writeFile("DFT/R.DFT", dft(16, 1, 8, {other}));
  RunResult r = back(t, {"ST"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, banner(title) + progressText("Specback", "Writing WAV header", steps, 2));
  ASSERT_EQ(back(t, {"L", "/Q"}).exitCode, 0);
  ASSERT_EQ(back(t, {"R", "/Q"}).exitCode, 0);
  const auto st = samples16(t.readFile("WAV/ST.WAV")), l = samples16(t.readFile("WAV/L.WAV")),
             rt = samples16(t.readFile("WAV/R.WAV"));
  ASSERT_EQ(st.size(), 16u);
  // Each channel must equal what its records give alone, so that neither pass writes into the
  // other's slots.
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(st[2 * i], l[i]) << i;
    EXPECT_EQ(st[2 * i + 1], rt[i]) << i;
  }
  const Bytes wav = t.readFile("WAV/ST.WAV");
  EXPECT_EQ(wav[22], 2);
  // Bytes per second: 22050 frames of two 2-byte samples. The data size is 8 x 4 = 32.
  EXPECT_EQ(u32At(wav, 28), 22050u * 4);
  EXPECT_EQ(u32At(wav, 40), 32u);
}

TEST(Specback, AnOddDataSizeGetsAPadByte) {
  SuiteTree t;
  // 8-bit mono, 1001 samples (N = 1024) of silence.
  t.writeFile("DFT/ODD.DFT", dft(8, 1, 1001, {{{{1}, 0, 0}, {{0x83, 0x7F}, 0, 0}}}));
  ASSERT_EQ(back(t, {"ODD", "/Q"}).exitCode, 0);
  const Bytes wav = t.readFile("WAV/ODD.WAV");
  // 44 + 1001 + 1: the pad byte is in the file but in neither size field, since 1037 is 1001 + 36.
  ASSERT_EQ(wav.size(), 1046u);
  EXPECT_EQ(u32At(wav, 40), 1001u);
  EXPECT_EQ(u32At(wav, 4), 1037u);
  EXPECT_EQ(Bytes(wav.begin() + 44, wav.end()), Bytes(1002, 128));
}

TEST(Specback, ErrorStates) {
  SuiteTree t;
  const Bytes good = dft(16, 1, 8, {eightPoints});
  t.writeFile("DFT/GOOD.DFT", good);
  t.writeFile("DFT/HEAD.DFT", Bytes(good.begin(), good.begin() + 13));
  t.writeFile("DFT/DFX.DFT", [&] { Bytes b = good; b[2] = 'X'; return b; }());
  t.writeFile("DFT/TWELVE.DFT", dft(12, 1, 8, {eightPoints}));
  t.writeFile("DFT/THREE.DFT", dft(8, 3, 8, {eightPoints}));
  t.writeFile("DFT/ZERO.DFT", dft(16, 1, 8, {{{{1}, 1, 0}, {{0}, 3, 2}, {{3}, 0, 0}}}));
  t.writeFile("DFT/PAST.DFT", dft(16, 1, 8, {{{{1}, 1, 0}, {{4}, 3, 2}}}));
  // Five groups of seven set bits make 2^35 - 1, more than 32 bits hold, and it must be refused
  // rather than wrap to another distance.
  t.writeFile("DFT/HUGEJUMP.DFT", dft(16, 1, 8, {{{{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 1, 0}}}));
  // 81 announces a further distance byte, and the file ends there.
  t.writeFile("DFT/CUTVAR.DFT", [&] { Bytes b = dft(16, 1, 8, {{{{1}, 1, 0}}}); b.push_back(0x81); return b; }());
  t.writeFile("DFT/CUTREC.DFT", Bytes(good.begin(), good.end() - 1));
  // The header promises two channels but only the left one's records follow.
  t.writeFile("DFT/NORIGHT.DFT", dft(16, 2, 8, {eightPoints}));
  t.writeFile("DFT/HUGE.DFT", dft(16, 1, 4194305, {eightPoints}));
  t.writeFile("DFT/SIGNED.DFT", dftHeaderAndTwoBytes(0x80000000));
  t.writeFile("DFT/ALLONES.DFT", dftHeaderAndTwoBytes(0xFFFFFFFF));
  t.writeFile("DFT/LONG.DFT", longDft16());
  t.writeFile("WAV/SAME.DFT", good);
  const Bytes previous = {'R', 'I', 'F', 'F', 1, 2, 3};
  t.writeFile("WAV/FULL.WAV", previous);
  // An unknown option ahead of the name ends in the missing-name message; the same option after a
  // name is called unknown. The three QL_XMS rows tell apart no XMS, too little in all, and no
  // single block large enough.
  expectErrors(t, "SPECBACK.EXE", title, {
      {{}, {}, "Source filename missing."},
      {{"/X", "GOOD"}, {}, "Source filename missing."},
      {{"GOOD", "/X"}, {}, "Unknown command line option."},
      {{"A", "B", "C"}, {}, "Too many file names on command line."},
      {{"MY?SONG"}, {}, "Invalid source file name."},
      {{"GOOD", "OUT*"}, {}, "Invalid destination file name."},
      {{"NOFILE"}, {}, "Can not open input file\n          DFT\\NOFILE.DFT."},
      {{"HEAD"}, {}, "Premature data termination reading\n          DFT\\HEAD.DFT."},
      {{"DFX"}, {}, "DFT\\DFX.DFT is not a DFT."},
      {{"TWELVE"}, {}, "Unsupported sample size."},
      {{"THREE"}, {}, "Undefined sound channel assignment."},
      {{"GOOD", "/WAV", "NODIR"}, {}, "Can not open output file\n          NODIR\\GOOD.WAV."},
      {{"GOOD", "/WAV"}, {}, "No WAV directory."},
      {{"GOOD", "/DFT", "/Q"}, {}, "No DFT directory."},
      {{"GOOD", "/TD"}, {}, "No temporary directory."},
      {{"GOOD"}, {{"QL_DISKFREE", "1075"}}, "Insufficient free disk space."},
      {{"GOOD"}, {{"QL_XMS", "off"}}, "XMS not found."},
      {{"GOOD"}, {{"QL_XMS", "0"}}, "Insufficient free XMS memory."},
      {{"GOOD"}, {{"QL_XMS", "4000,0"}}, "No sufficiently large XMS block."},
      {{"ZERO"}, {}, "Damaged spectrum data in\n          DFT\\ZERO.DFT."},
      {{"PAST"}, {}, "Damaged spectrum data in\n          DFT\\PAST.DFT."},
      {{"HUGEJUMP"}, {}, "Damaged spectrum data in\n          DFT\\HUGEJUMP.DFT."},
      {{"CUTVAR"}, {}, "Premature data termination reading\n          DFT\\CUTVAR.DFT."},
      {{"CUTREC"}, {}, "Premature data termination reading\n          DFT\\CUTREC.DFT."},
      {{"NORIGHT"}, {}, "Premature data termination reading\n          DFT\\NORIGHT.DFT."},
      {{"LONG", "FULL"}, {}, "Can not write output file\n          WAV\\FULL.WAV.", 4096},
      {{"HUGE"}, {}, "Too many samples in input file\n          DFT\\HUGE.DFT."},
      {{"SIGNED"}, {}, "Too many samples in input file\n          DFT\\SIGNED.DFT."},
      {{"ALLONES"}, {}, "Too many samples in input file\n          DFT\\ALLONES.DFT."},
      {{"/DFT", "WAV", "SAME.DFT", "SAME.DFT"}, {}, "Source and destination are the same file."},
  }, false);
  // No refusal or failure, a damaged spectrum included, leaves a destination
  // behind or changes one.
  EXPECT_EQ(t.readFile("WAV/SAME.DFT"), good);
  EXPECT_EQ(t.readFile("WAV/FULL.WAV"), previous);
  EXPECT_EQ(t.list("WAV"), (std::vector<std::string>{"FULL.WAV", "SAME.DFT"}));
}

// 8F FF 7F is 15 x 16384 + 127 x 128 + 127 = 262143, which leads from bin 1 to bin 262144. The
// size makes the run long enough to be caught while writing.
TEST(Specback, AKilledRunLeavesThePreviousWav) {
  SuiteTree t;
  // 300000 silent samples (N = 524288): bin 1, then one line up to bin 262144.
  t.writeFile("DFT/LONG.DFT", dft(16, 1, 300000, {{{{1}, 0, 0}, {{0x8F, 0xFF, 0x7F}, 0, 0}}}));
  const Bytes previous = {'R', 'I', 'F', 'F', 9, 8, 7};
  for (int sig : {SIGTERM, SIGKILL}) {
    // Put back for each signal so that both rounds start from the same file.
    t.writeFile("WAV/LONG.WAV", previous);
    ASSERT_TRUE(killWhileWriting(t, "SPECBACK.EXE", {"LONG", "/Q"}, "WAV/LONG.$$$", sig)) << sig;
    EXPECT_EQ(t.readFile("WAV/LONG.WAV"), previous) << sig;
    // SIGKILL cannot be caught, so a leftover LONG.$$$ is allowed after it alone.
    if (sig == SIGTERM) EXPECT_EQ(t.list("WAV"), std::vector<std::string>{"LONG.WAV"});
  }
  // Starts with whatever the killed run left, and must still finish and clear the temporary name.
  ASSERT_EQ(back(t, {"LONG", "/Q"}).exitCode, 0);
  EXPECT_EQ(t.readFile("WAV/LONG.WAV").size(), 44u + 600000);
  EXPECT_EQ(t.list("WAV"), std::vector<std::string>{"LONG.WAV"});
}
