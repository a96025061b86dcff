/*
 * Runs SPEC386.EXE in a SuiteTree on hand-made DFT files and checks the exit code, the screen text
 * and the WAV it writes. Short spectra are used because their samples can be worked out by hand:
 * records are expanded into bins up to N/2, gaps are filled by straight lines, and the transform
 * yields the samples, which are faded and truncated. Some tests mark where the program departs
 * from Specback, such as its looser name check and its acceptance of distance 0. ErrorStates
 * covers the refusals and the rule that a failed run leaves existing files in the output directory
 * as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/spectrum/support/suitetree.h"

using namespace SpectrumTests;
using Bytes = std::vector<uint8_t>;

namespace {

const std::string title = " QL Spec386 for 386+      Version 1.0 ";
const std::vector<std::string> steps = {"Reading & expanding DFT", "Transforming", "Writing to WAV"};

// A DFT file of single-byte distances: the header, then (distance, re, im) records.
Bytes dft(int bits, int channels, uint32_t samples, const std::vector<std::array<int, 3>>& records) {
  Bytes f = dftHeader(bits, channels, 11025, samples);
  for (const auto& r : records) {
    // Must stay below 128: a byte with the high bit set announces another one.
    f.push_back(uint8_t(r[0]));
    const Bytes values = encodeValues({r[1], r[2]}, bits);
    f.insert(f.end(), values.begin(), values.end());
  }
  return f;
}

// Bins 1, 3 and 4 of N = 8: the transform is 12, 2, -8, 3.66, -4, 2, 0, -7.66.
const std::vector<std::array<int, 3>> eightPoints = {{1, 1, 0}, {2, 3, 2}, {1, 0, 0}};

RunResult run386(const SuiteTree& t, const std::vector<std::string>& args) {
  return t.run("SPEC386.EXE", args);
}

}  // namespace

TEST(Spec386, ExpandsTransformsTruncatesAndWritesItsPairs) {
  SuiteTree t;
  t.writeFile("DFT/SONG.DFT", dft(16, 1, 8, eightPoints));
  RunResult r = run386(t, {"song", "/TD", "TEMP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, banner(title) + progressText("Spec386", "Writing WAV header", steps, 1));
  const Bytes wav = t.readFile("WAV/SONG.WAV");
  const Bytes canonical = wavFile(1, 11025, 16, Bytes(16));
  EXPECT_EQ(Bytes(wav.begin(), wav.begin() + 44), Bytes(canonical.begin(), canonical.begin() + 44));
  // Sample 0 is faded out (the fade is at least one sample); the rest truncate
  // toward zero, so an exact integer may come out one nearer to zero.
  const double exact[] = {12, 2, -8, 3.65685, -4, 2, 0, -7.65685};
  const auto got = samples16(wav);
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[0], 0);
  for (size_t n = 1; n < 8; ++n) EXPECT_LE(std::abs(got[n] - std::trunc(exact[n])), 1) << n;
  // Rounding would give 4 and -8 here, as Specback does with the same records.
  EXPECT_EQ(got[3], 3);
  EXPECT_EQ(got[7], -7);
  const Bytes fn = t.readFile("TEMP/FNDELTA.TXT");
  // Spec386 lists both DFT names before the WAV ones; Specback puts the WAV file second.
  EXPECT_EQ(std::string(fn.begin(), fn.end()),
            "DFT file\r\nSONG.DFT \r\nSource file\r\nSONG.DFT \r\n"
            "WAV file\r\nSONG.WAV \r\nDestination file\r\nSONG.WAV \r\n");
}

TEST(Spec386, ArgumentsAreSplitAtBlanksAndNamesAreNotChecked) {
  SuiteTree t;
  t.writeFile("DFT/A.B.C", dft(8, 1, 8, eightPoints));
  t.writeFile("DFT/SONG.DFT", dft(8, 1, 8, eightPoints));
  // One argument holds both the name and the option. The source opens under its full name, while
  // the result takes only what stands before the first dot.
  RunResult r = run386(t, {"a.b.c /q"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(t.exists("WAV/A.WAV"));
  EXPECT_EQ(run386(t, {"song  x?y /Q"}).exitCode, 0);  // two blanks: an empty word
  EXPECT_TRUE(t.exists("WAV/X?Y.WAV"));
  // A directory in the source name stays on the DFT side.
  RunResult dir = run386(t, {"c:\\x\\song.dft"});
  // The given path is put in upper case and joined to the DFT directory as it stands, drive
  // included.
  EXPECT_TRUE(dir.out.ends_with("   ERROR: Can not open input file \n          DFT\\C:\\X\\SONG.DFT.\n"))
      << dir.out;
}

TEST(Spec386, DistanceZeroStoresAtTheCurrentBinAndSpecbackRefusesIt) {
  SuiteTree t;
  // N = 4: the first record lands on bin 0, the mean; the others are zero.
  t.writeFile("DFT/MEAN.DFT", dft(16, 1, 4, {{0, 5, 0}, {1, 0, 0}, {1, 0, 0}}));
  ASSERT_EQ(run386(t, {"MEAN", "/Q"}).exitCode, 0);
  // A lone bin 0 of 5 gives 5 in each sample; the first is faded to 0.
  EXPECT_EQ(samples16(t.readFile("WAV/MEAN.WAV")), (std::vector<int16_t>{0, 5, 5, 5}));
  RunResult r = t.run("SPECBACK.EXE", {"MEAN"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.ends_with("   ERROR: Damaged spectrum data in\n          DFT\\MEAN.DFT.\n"));
}

TEST(Spec386, StereoSlotsAndThePadByte) {
  SuiteTree t;
  // Two records per channel, left first. In each section the bins are 1 and 1 + 3 = 4, which is
  // N/2 and ends the section, so the third record starts the right channel at bin 1 again.
  t.writeFile("DFT/ST.DFT", dft(8, 2, 8, {{1, 10, 0}, {3, 0, 0}, {1, -20, 0}, {3, 0, 0}}));
  RunResult r = run386(t, {"ST"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, banner(title) + progressText("Spec386", "Writing WAV header", steps, 2));
  const Bytes st = t.readFile("WAV/ST.WAV");
  ASSERT_EQ(st.size(), 44u + 16);
  EXPECT_EQ(u32At(st, 40), 16u);
  EXPECT_EQ(st[44], 128);  // both channels start faded out
  EXPECT_EQ(st[45], 128);
  EXPECT_GT(st[46], 128);  // left: a positive cosine, right: a negative one
  EXPECT_LT(st[47], 128);

  // 8-bit mono, 1001 samples (N = 1024) of silence.
  Bytes odd = dftHeader(8, 1, 11025, 1001);
  // 83 7F is 3 x 128 + 127 = 511, which leads from bin 1 to bin 512, N/2.
  for (uint8_t b : {0x01, 0x80, 0x80, 0x83, 0x7F, 0x80, 0x80}) odd.push_back(b);
  t.writeFile("DFT/ODD.DFT", odd);
  ASSERT_EQ(run386(t, {"ODD", "/Q"}).exitCode, 0);
  const Bytes wav = t.readFile("WAV/ODD.WAV");
  // 44 header bytes, 1001 samples and a pad byte, which neither size field counts: 1037 is 1001 +
  // 36.
  ASSERT_EQ(wav.size(), 1046u);
  EXPECT_EQ(u32At(wav, 40), 1001u);
  EXPECT_EQ(u32At(wav, 4), 1037u);
  EXPECT_EQ(Bytes(wav.begin() + 44, wav.end()), Bytes(1002, 128));
}

TEST(Spec386, ErrorStates) {
  SuiteTree t;
  const Bytes good = dft(16, 1, 8, eightPoints);
  t.writeFile("DFT/GOOD.DFT", good);
  // A full header with no record; SHORT lacks the last header byte too. Both end in the same
  // message.
  t.writeFile("DFT/HEAD.DFT", Bytes(good.begin(), good.begin() + 13));
  t.writeFile("DFT/SHORT.DFT", Bytes(good.begin(), good.begin() + 12));
  t.writeFile("DFT/DFX.DFT", [&] { Bytes b = good; b[2] = 'X'; return b; }());
  // Both fields are wrong, which pins the order of the checks: the sample size is refused first.
  t.writeFile("DFT/BOTH.DFT", dft(12, 3, 8, eightPoints));
  t.writeFile("DFT/THREE.DFT", dft(8, 3, 8, eightPoints));
  // Bin 1 + 4 = 5 lies past N/2 = 4.
  t.writeFile("DFT/PAST.DFT", dft(16, 1, 8, {{1, 1, 0}, {4, 3, 2}}));
  t.writeFile("DFT/CUT.DFT", Bytes(good.begin(), good.end() - 1));
  t.writeFile("DFT/HUGE.DFT", dft(16, 1, 16777217, eightPoints));
  // As a signed 32-bit number this count is negative; it must be refused as too large all the
  // same.
  t.writeFile("DFT/SIGNED.DFT", dftHeaderAndTwoBytes(0x80000000));
  t.writeFile("DFT/ALLONES.DFT", dftHeaderAndTwoBytes(0xFFFFFFFF));
  t.writeFile("DFT/LONG.DFT", longDft16());
  t.writeFile("WAV/SAME.DFT", good);
  t.writeFile("WAV/SAME.$$$", good);  // what the result is written under at first
  const Bytes previous = {'R', 'I', 'F', 'F', 1, 2, 3};
  t.writeFile("WAV/FULL.WAV", previous);
  // Each row holds the arguments, extra environment variables, the expected message and, for LONG,
  // a file size limit in bytes that makes the write fail.
  expectErrors(t, "SPEC386.EXE", title, {
      {{}, {}, "Source filename missing."},
      {{"/Y"}, {}, "Source filename missing."},
      {{"GOOD", "/X"}, {}, "Unknown command line option."},
      {{"A", "B", "C"}, {}, "Too many file names on command line."},
      {{"NOFILE"}, {}, "Can not open input file \n          DFT\\NOFILE.DFT."},
      {{"SHORT"}, {}, "Premature data termination reading \n          DFT\\SHORT.DFT."},
      {{"HEAD"}, {}, "Premature data termination reading \n          DFT\\HEAD.DFT."},
      {{"DFX"}, {}, "DFT\\DFX.DFT\n          is not a DFT file."},
      {{"BOTH"}, {}, "Unsupported sample size."},
      {{"THREE"}, {}, "Undefined sound channel assignment."},
      {{"GOOD", "/WAV", "NODIR"}, {}, "Can not open output file \n          NODIR\\GOOD.WAV."},
      {{"GOOD", "/WAV"}, {}, "No WAV directory."},
      {{"GOOD", "/DFT", "/Q"}, {}, "No DFT directory."},
      {{"GOOD", "/TD"}, {}, "No temporary directory."},
      {{"PAST"}, {}, "Damaged spectrum data in \n          DFT\\PAST.DFT."},
      {{"CUT"}, {}, "Premature data termination reading \n          DFT\\CUT.DFT."},
      {{"LONG", "FULL"}, {}, "Can not write output file \n          WAV\\FULL.WAV.", 4096},
      {{"HUGE"}, {}, "Not enough memory for the spectrum."},
      {{"SIGNED"}, {}, "Not enough memory for the spectrum."},
      {{"ALLONES"}, {}, "Not enough memory for the spectrum."},
      {{"/DFT", "WAV", "SAME.DFT", "SAME.DFT"}, {}, "Source and destination are the same file."},
      {{"/DFT", "WAV", "SAME.$$$", "SAME.WAV"}, {}, "Source and destination are the same file."},
      {{"GOOD"}, {{"QL_DISKFREE", "1075"}}, "Insufficient free disk space."},
  }, false);
  EXPECT_EQ(t.readFile("WAV/SAME.DFT"), good);
  // No refusal or failure leaves a destination behind or changes one.
  EXPECT_FALSE(t.exists("WAV/GOOD.WAV"));
  EXPECT_EQ(t.readFile("WAV/FULL.WAV"), previous);
  EXPECT_EQ(t.readFile("WAV/SAME.$$$"), good);
  // An exact listing, so a temporary file left over would show too.
  EXPECT_EQ(t.list("WAV"), (std::vector<std::string>{"FULL.WAV", "SAME.$$$", "SAME.DFT"}));
  // 1076 bytes are just enough; the table has 1075 refused.
  EXPECT_EQ(t.run("SPEC386.EXE", {"GOOD", "/Q"}, {{"QL_DISKFREE", "1076"}}).exitCode, 0);
}
