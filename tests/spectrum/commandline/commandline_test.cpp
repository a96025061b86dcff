/*
 * Checks how the tools' command line becomes file names, directories and an error code, 0 meaning
 * success. readWords and finishWords gather the words, and deriveNames completes the source and
 * target names with their extensions.
 */
#include <gtest/gtest.h>

#include "common/filenamecheck.h"
#include "spectrum/commandline/toolcommandline.h"

using namespace ToolCommandLine;

namespace {

// As the cases below show, these are the codes for a missing /TD, /DFT and /WAV value and for an
// unknown option.
const OptionCodes codes{23, 21, 20, 22};

struct Outcome {
  int code;
  Words w;
};

Outcome read(const std::vector<std::string>& words, const ValueOption* extra = nullptr) {
  Outcome o{0, Words()};
  // readWords is an argument, so it has filled o.w before finishWords starts. Its code may still
  // be replaced: without a source the outcome is 1 even after a wrong option.
  o.code = finishWords(o.w, readWords(words, codes, o.w, extra));
  return o;
}

}  // namespace

TEST(ToolCommandLine, WordsAndTheirErrors) {
  struct Case {
    std::vector<std::string> words;
    int code;
  };
  const Case cases[] = {
      {{}, 1},
      {{"/q"}, 1},                     // options only: no source
      {{"/X", "SONG"}, 1},             // the loop stops before the name
      {{"SONG", "/X"}, 22},
      {{"SONG", "/TD"}, 23},
      {{"SONG", "/TD", "/Q"}, 23},
      {{"SONG", "/DFT", "/Q"}, 21},
      {{"SONG", "/wav"}, 20},
      {{"A", "B", "C"}, 5},
      {{"A", "", "B"}, 0},             // an empty word names nothing
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.words).code, c.code) << c.words.size();
}

TEST(ToolCommandLine, ValuesAreTakenAsTypedWithTheirBackslash) {
  Outcome o = read({"song", "/dft", "d:\\Spectra", "/WAV", "w\\", "/td", "c:\\tmp", "/q", "out"});
  EXPECT_EQ(o.code, 0);
  EXPECT_TRUE(o.w.quiet);
  EXPECT_EQ(o.w.inFileName, "SONG");
  EXPECT_EQ(o.w.outFileName, "OUT");
  // File names are put in capitals; directories keep their case and gain a backslash only where
  // one is missing.
  EXPECT_EQ(o.w.dftDirectory, "d:\\Spectra\\");
  EXPECT_EQ(o.w.wavDirectory, "w\\");
  EXPECT_EQ(o.w.tempDir, "c:\\tmp\\");

  int taken = 0;
  // 20 is reported when no value follows, otherwise the callback's own result: 12 gives 21, and
  // that error wins over the unknown /Y.
  const ValueOption r{"/R", 20, [&](const std::string& v) { taken = std::stoi(v); return taken > 9 ? 21 : 0; }};
  EXPECT_EQ(read({"X", "/r", "7"}, &r).code, 0);
  EXPECT_EQ(taken, 7);
  EXPECT_EQ(read({"X", "/R", "12", "/Y"}, &r).code, 21);
  EXPECT_EQ(read({"X", "/R"}, &r).code, 20);
}

TEST(ToolCommandLine, NamesOfThe16BitTools) {
  FileNameCheck::fileNameCheckInit();
  struct Case {
    std::string in, out;
    int code;
    std::string wantIn, wantOut;
  };
  // A derived target takes the source's name cut to eight letters, while the source keeps its full
  // length. 6 reports a bad source name, 7 a bad target.
  const Case cases[] = {
      {"PIANO", "", 0, "PIANO.WAV", "PIANO.DFT"},
      {"SUB\\PIANO", "", 0, "SUB\\PIANO.WAV", "SUB\\PIANO.DFT"},
      {"PIANO.WAV", "OUT", 0, "PIANO.WAV", "OUT.DFT"},
      {"SONG.", "", 0, "SONG.WAV", "SONG.DFT"},
      {"SONG.XYZ", "OUT.ABC", 0, "SONG.XYZ", "OUT.ABC"},
      {"VERYLONGNAME.WAV", "", 0, "VERYLONGNAME.WAV", "VERYLONG.DFT"},
      {"MY?SONG", "", 6, "", ""},
      {"A.B.C", "", 6, "", ""},
      {"SONG", "OUT*", 7, "", ""},
  };
  for (const Case& c : cases) {
    Words w;
    w.inFileName = c.in;
    w.outFileName = c.out;
    EXPECT_EQ(deriveNames(w, "WAV", "DFT"), c.code) << c.in;
    if (c.code) continue;
    EXPECT_EQ(w.inFileName, c.wantIn);
    EXPECT_EQ(w.outFileName, c.wantOut);
  }
}
