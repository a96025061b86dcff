/*
 * Feeds text lines and small WAV files through the loading and writing of instrument files and
 * compares result codes, stored values and message texts. Note names and single lines are tested
 * directly on the parser. Tests that need files use a scratch folder, where load() writes T.PRG
 * and reads it back, which parses each row and then compares it with the header of its WAV file. A
 * row that disagrees with its WAV has its positions rescaled and is marked as adjusted. Codes from
 * the parser and the WAV check share one numbering, which the message function turns into text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/dos/dos.h"
#include "tools/wav/wavwriter.h"
#include "voxed/prg/notename.h"
#include "voxed/prg/prgmessages.h"
#include "voxed/prg/prgreader.h"
#include "voxed/prg/prgtokens.h"
#include "voxed/prg/prgwavcheck.h"
#include "voxed/prg/prgwriter.h"

namespace {

// Everything after the base note of a valid row, with a leading blank so that it can be joined to
// a note. The six -1 are the unset positions, and 16 2 44100 are bits, channels and sample rate.
const std::string tail = " 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100";

// A scratch folder with PRG\ and WAV\ below it, named by DOS paths.
class PrgFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so this has to be a writable array and not
    // a string literal.
    char tmpl[] = "/tmp/prgtestXXXXXX";
    host = mkdtemp(tmpl);
    std::system(("mkdir -p " + host + "/PRG " + host + "/WAV").c_str());
    prgDir = dos::toDos(host + "/PRG") + "\\";
    wavDir = dos::toDos(host + "/WAV") + "\\";
    // PIANO has the format that tail ends with, so a row joining the two loads without being
    // adjusted.
    writeWav("PIANO", 2, 44100, 16);
  }
  void TearDown() override { std::system(("rm -rf " + host).c_str()); }

  // Writes 64 data bytes whatever the format. A failing assertion here leaves only this helper,
  // and the calling test goes on.
  void writeWav(const std::string& name, int channels, uint32_t rate, int bits) {
    ASSERT_TRUE(Fixtures::writeWavBytes(host + "/WAV/" + name + ".WAV", channels, rate, bits,
                                        std::vector<uint8_t>(64, 128)));
  }
  void writeFile(const std::string& rel, const std::string& text) {
    // Binary mode keeps the \r\n pairs of the test texts exactly as given.
    std::ofstream(host + "/" + rel, std::ios::binary) << text;
  }
  std::string readFile(const std::string& rel) {
    std::ifstream in(host + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Passes the name in lower case and without extension, so each load also relies on it becoming
  // T.PRG. The rows go to inst, and the path of the sample file checked last stays in wavPath.
  int load(const std::string& text, PrgInstrument& inst) {
    writeFile("PRG/T.PRG", text);
    std::string name = "t";
    return PrgReader::loadPrgLines(name, prgDir, wavDir, inst, wavPath);
  }

  std::string host, prgDir, wavDir, wavPath;
};

// Sharps are the only accidentals, and just where a black key exists: E# and all flats give -1.
// Letters are read in either case but written in lower case.
TEST(NoteName, LettersAndKeys) {
  const std::pair<const char*, int> letters[] = {
      {"c", 0}, {"C", 0}, {"c#", 1}, {"C#", 1}, {"e", 4}, {"B", 11}, {"a#", 10},
      {"db", -1}, {"H", -1}, {"C##", -1}, {"", -1}, {"cb", -1}, {"E#", -1}};
  for (auto [text, value] : letters) EXPECT_EQ(NoteName::noteLetterValue(text), value) << text;
  // A key is 12 * octave + letter value: c#5 is 5 * 12 + 1 = 61, and g10 is 10 * 12 + 7 = 127, the
  // highest key.
  const std::pair<int, const char*> names[] = {{0, "c0"}, {48, "c4"}, {61, "c#5"}, {127, "g10"}};
  for (auto [key, text] : names) EXPECT_EQ(NoteName::keyToNoteName(key), text);
  for (int key = 0; key <= 127; ++key) {
    std::string text = NoteName::keyToNoteName(key);
    size_t pos = 0;
    int back = -1;
    ASSERT_EQ(PrgTokens::readNote(text, pos, back), PrgTokens::NoteResult::ok) << text;
    EXPECT_EQ(back, key);
    // The position must end behind the last character, or a two-digit octave such as the 10 of g10
    // was read only in part.
    EXPECT_EQ(pos, text.size());
  }
}

// Many lines end right at the damaged field and still give that field's code, so parsing has to
// stop at the first fault instead of reporting what is missing later. A changed order of checks
// shows up here as a different code.
TEST(PrgSampleLine, CodesOfDamagedLines) {
  // A field has separate codes for its faults: base volume gives 25 for 0x10, 26 for 0 and 30 when
  // absent. Fractions are cut before the range check, so 64.9 passes and the 128 after it fails
  // with 28. A position of -1 means none: -1 50 60 70 is accepted, but 100 followed by -1 gives
  // 76. Likewise a loop start of 10 without an end gives 88, while an end of 500 without a start
  // passes.
  const std::pair<std::string, int> cases[] = {
      {"c4 PIANO c4" + tail, 0},
      {"c#10 PIANO c4" + tail, 0},
      {"db4 PIANO c4" + tail, 17},
      {"H4 PIANO c4" + tail, 17},
      {"c PIANO c4" + tail, 17},
      {"g#10 PIANO c4" + tail, 18},
      {"c4-c4 PIANO c4" + tail, 40},
      {"d4-c4 PIANO c4" + tail, 40},
      {"c4- d4 PIANO c4" + tail, 17},
      {"c4-g#10 PIANO c4" + tail, 18},
      {"c4", 22},
      {"c4 PIANOFORT c4" + tail, 21},
      {"c4 PIANO" , 29},
      {"c4 PIANO 60" + tail, 29},
      {"c4 PIANO x4" + tail, 23},
      {"c4 PIANO c" + tail, 23},
      {"c4 PIANO g#10" + tail, 24},
      {"c4 PIANO c4", 30},
      {"c4 PIANO c4 0x10", 25},
      {"c4 PIANO c4 0", 26},
      {"c4 PIANO c4 64.9 128", 28},
      {"c4 PIANO c4 100 64 100.5", 52},
      {"c4 PIANO c4 100 64 1e2 100 100 100 128", 43},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 101", 49},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1000", 70},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 100 -1", 76},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 50 60 70 -1 -1 16 2 44100", 0},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 2147483648", 73},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 10", 85},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 1000 1000 -1 500 16 2 44100", 0},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 1000 1000 10 -1", 88},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 12", 92},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 3", 95},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2", 96},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 32000", 98},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 4e4x", 97},
  };
  for (const auto& [line, code] : cases) {
    SampleNode node;
    EXPECT_EQ(PrgReader::parseSampleLine(line, node), code) << line;
  }
}

TEST(PrgSampleLine, SeparatorsAndValues) {
  SampleNode n;
  // One character after a note is skipped whatever it is; blanks may repeat.
  ASSERT_EQ(PrgReader::parseSampleLine("c3-b4,piano   c4x64.9   0 1e2 100 100 100 2 100 10 "
                                        "1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100",
                                        n), 0);
  // c3 is 3 * 12 = 36 and b4 is 4 * 12 + 11 = 59.
  EXPECT_EQ(n.lowKey, 36);
  EXPECT_EQ(n.highKey, 59);
  EXPECT_EQ(n.sampleName, "PIANO");
  EXPECT_EQ(n.baseKey, 48);
  // 64.9 loses its fraction, and 1e2 below is read as 100.
  EXPECT_EQ(n.baseVolume, 64);
  EXPECT_EQ(n.basePanpot, 0);
  EXPECT_EQ(n.velocitySens, 100);
  // Blanks around the dash: the dash is the sample name.
  ASSERT_EQ(PrgReader::parseSampleLine("c4 - d4" + tail, n), 0);
  // A single note gives a range of one key, so both ends are 48.
  EXPECT_EQ(n.lowKey, 48);
  EXPECT_EQ(n.highKey, 48);
  EXPECT_EQ(n.sampleName, "-");
  EXPECT_EQ(n.baseKey, 50);
  // A negative position is stored as none.
  ASSERT_EQ(PrgReader::parseSampleLine(
                "c4 A c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -5 -1 -1 -1 -1 -1 8 1 11025", n),
            0);
  EXPECT_EQ(n.attackEnd, -1);
  EXPECT_EQ(n.bits, 8);
  EXPECT_EQ(n.sampleRate, 11025);
}

// The text mixes what loading tolerates: leading blanks, an empty line, repeated blanks,
// lower-case sample names and a surplus word at the end. Writing brings it to one form, but
// comment rows keep their text unchanged.
TEST_F(PrgFolder, RowsCommentsAndRoundTrip) {
  writeWav("ORGAN", 1, 22050, 8);
  const std::string text =
      "   # three blanks first\r\n"
      "\r\n"
      "c3-b4   piano c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100\r\n"
      "#second\r\n"
      "c5 ORGAN C#5 1023 127 0 1 2 3 127 4 5 999 0 7 8 10 20 30 40 20 30 8 1 22050 extra\r\n";
  PrgInstrument inst;
  ASSERT_EQ(load(text, inst), 0);
  ASSERT_EQ(inst.commentList.size(), 2u);
  ASSERT_EQ(inst.sampleList.size(), 2u);
  EXPECT_EQ(inst.commentList[0].lineNumber, 1);
  EXPECT_EQ(inst.commentList[0].text, "   # three blanks first");
  // The empty line takes no row number, so the sample in the third line of the text becomes row 2.
  EXPECT_EQ(inst.sampleList[0].lineNumber, 2);
  EXPECT_EQ(inst.commentList[1].lineNumber, 3);
  EXPECT_EQ(inst.sampleList[1].lineNumber, 4);
  // Both WAV files match their rows, so nothing was adjusted and there is nothing to save.
  EXPECT_FALSE(inst.unsavedChanges);
  EXPECT_EQ(wavPath, wavDir + "ORGAN.WAV");

  ASSERT_TRUE(PrgWriter::writePrgRows(prgDir + "OUT.PRG", inst));
  const std::string written =
      "   # three blanks first\r\n"
      "c3-b4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100\r\n"
      "#second\r\n"
      "c5 ORGAN c#5 1023 127 0 1 2 3 127 4 5 999 0 7 8 10 20 30 40 20 30 8 1 22050\r\n";
  EXPECT_EQ(readFile("PRG/OUT.PRG"), written);
  // Loading the written text must give the same row again, which shows that writing loses no
  // field.
  PrgInstrument again;
  ASSERT_EQ(load(written, again), 0);
  EXPECT_EQ(PrgWriter::sampleLineText(again.sampleList[1]),
            PrgWriter::sampleLineText(inst.sampleList[1]));
}

TEST_F(PrgFolder, FailedLoadLeavesNoInstrument) {
  PrgInstrument inst;
  ASSERT_EQ(load("#x\r\nc4 PIANO c4" + tail + "\r\n", inst), 0);
  // A line of blanks is not an empty line: it is parsed as a sample row and fails for want of a
  // note. The rows read before it, and those of the previous load, must be gone.
  EXPECT_EQ(load("#x\r\nc4 PIANO c4" + tail + "\r\n   \r\n", inst), 17);
  EXPECT_TRUE(inst.sampleList.empty());
  EXPECT_TRUE(inst.commentList.empty());
  // Fills the instrument again, so that the failed opening below has rows to clear.
  ASSERT_EQ(load("c4 PIANO c4" + tail + "\r\n", inst), 0);
  std::string name = "missing.prg";
  EXPECT_EQ(PrgReader::loadPrgLines(name, prgDir, wavDir, inst, wavPath), 16);
  // The caller's name is changed to its full upper-case form even when the file can not be opened.
  EXPECT_EQ(name, "MISSING.PRG");
  EXPECT_TRUE(inst.sampleList.empty());
  // Only empty lines: an instrument without rows.
  EXPECT_EQ(load("\r\n\r\n", inst), 0);
  EXPECT_TRUE(inst.sampleList.empty());
}

// A dot in first place does not begin an extension, so .prg is kept as the name and gets a second
// .PRG. In a.prgx the x goes with the extension.
TEST(PrgFileName, ExtensionIsCut) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc.prg", "P\\ABC.PRG"}, {"abc", "P\\ABC.PRG"}, {".prg", "P\\.PRG.PRG"},
      {"a.prgx", "P\\A.PRG"}};
  for (auto [typed, path] : cases) {
    std::string name = typed;
    EXPECT_EQ(PrgReader::prgFilePath(name, "P\\"), path) << typed;
  }
}

TEST_F(PrgFolder, WavCheckCodes) {
  const std::string line = "c4 S c4" + tail + "\r\n";
  // Makes S.WAV from the good file by overwriting bytes at one offset and cutting the result to a
  // length, so each case has a single fault.
  auto patched = [&](size_t offset, std::vector<uint8_t> bytes, size_t cut = 45) {
    std::string good = readFile("WAV/GOOD.WAV");
    for (size_t i = 0; i < bytes.size(); ++i) good[offset + i] = char(bytes[i]);
    writeFile("WAV/S.WAV", good.substr(0, cut));
  };
  // One data byte behind the 44-byte header: 45 bytes are the shortest file that passes, and 44
  // count as ended too early.
  ASSERT_TRUE(Fixtures::writeWavBytes(host + "/WAV/GOOD.WAV", 1, 11025, 8, {1}));
  // The offsets follow the WAV header: 0 RIFF, 8 WAVE, 12 the format chunk, 20 the encoding, 22
  // channels, 24 sample rate, 34 bits and 36 the data chunk. Numbers are little-endian, so 0x80,
  // 0x7D is 32000 Hz. The undamaged file differs from the row's 16 bits, stereo and 44100 Hz and
  // still gives 0, because a difference in format is fitted and not refused.
  const struct {
    size_t offset;
    std::vector<uint8_t> bytes;
    size_t cut;
    int code;
  } cases[] = {
      {0, {}, 45, 0},           {0, {}, 44, 34},       {0, {'R', 'I', 'F', 'X'}, 45, 35},
      {8, {'W', 'A', 'V', 'X'}, 45, 35}, {12, {'f', 'm', 't', 'x'}, 45, 35},
      {20, {3, 0}, 45, 35},     {36, {'L', 'I', 'S', 'T'}, 45, 36}, {22, {3, 0}, 45, 37},
      {24, {0x80, 0x7D, 0, 0}, 45, 38}, {34, {12, 0}, 45, 39}};
  for (const auto& c : cases) {
    patched(c.offset, c.bytes, c.cut);
    PrgInstrument inst;
    EXPECT_EQ(load(line, inst), c.code) << c.offset << " " << c.cut;
  }
  std::system(("rm " + host + "/WAV/S.WAV").c_str());
  PrgInstrument inst;
  EXPECT_EQ(load(line, inst), 33);
  EXPECT_EQ(PrgMessages::prgErrorMessage(33, wavPath), "Can not open sample file " + wavPath + ".");
  EXPECT_EQ(PrgMessages::prgErrorMessage(35, "W\\S.WAV"), "W\\S.WAV is not a WAV file.");
}

TEST_F(PrgFolder, PositionsFollowTheWavFormat) {
  writeWav("SMALL", 1, 22050, 8);
  PrgInstrument inst;
  ASSERT_EQ(load("c4 PIANO c4" + tail + "\r\n"
                 "c5 SMALL c5 100 64 100 100 100 100 2 100 10 1 1 1 1 "
                 "100000 100000 200000 300000 -1 -1 16 2 44100\r\n"
                 "c6 PIANO c6" + tail + "\r\n",
                 inst),
            0);
  const SampleNode& s = inst.sampleList[1];
  // Half the bits, half the channels and half the rate divide a position by 8: 100000 becomes
  // 12500.
  EXPECT_EQ(s.attackEnd, 12500);
  EXPECT_EQ(s.sustainEnd, 25000);
  EXPECT_EQ(s.releaseEnd, 37500);
  // -1 means no position and must not be scaled.
  EXPECT_EQ(s.loopStart, -1);
  EXPECT_EQ(s.bits, 8);
  EXPECT_EQ(s.channels, 1);
  EXPECT_EQ(s.sampleRate, 22050);
  EXPECT_EQ(s.dataLength, 64);
  EXPECT_TRUE(s.adjusted);
  // Only the row that disagreed with its WAV is marked; its neighbours match theirs, yet the whole
  // instrument counts as changed.
  EXPECT_FALSE(inst.sampleList[0].adjusted);
  EXPECT_FALSE(inst.sampleList[2].adjusted);
  EXPECT_TRUE(inst.sampleParamsModified);
  EXPECT_TRUE(inst.unsavedChanges);

  // Products beyond 32 bits stay exact: 44100 -> 11025 of a large offset.
  SampleNode big;
  big.attackEnd = 2000000000;
  EXPECT_EQ(PrgWavCheck::rescalePositions(big, 44100, 11025), 0);
  EXPECT_EQ(big.attackEnd, 500000000);
}

TEST_F(PrgFolder, PositionsFittedPastTheLargestOffsetAreOutOfRange) {
  // 11025 -> 44100 Hz multiplies by 4: a position of 1e9 would pass 2147483647.
  writeWav("SLOW", 1, 44100, 8);
  const std::string head = "c4 SLOW c4 100 64 100 100 100 100 2 100 10 1 1 1 1 ";
  // Positions are fitted in row order, and the first one too large decides the code, so the fifth
  // case reports the sustain position although release and loop overflow as well. 536870911 is
  // 2147483647 / 4 rounded down.
  const struct {
    const char* positions;
    int code;
  } cases[] = {
      {"1000000000 1000000000 1000000000 1000000000 -1 -1", 73},
      {"0 1000000000 1000000000 1000000000 -1 -1", 76},
      {"0 0 1000000000 1000000000 -1 -1", 79},
      {"0 0 0 1000000000 -1 -1", 82},
      {"0 0 1000000000 1000000000 1000000000 1000000000", 79},
      {"0 0 536870911 536870911 536870911 536870911", 0},  // 2147483644 still fits
  };
  for (const auto& c : cases) {
    PrgInstrument inst;
    EXPECT_EQ(load(head + c.positions + " 8 1 11025\r\n", inst), c.code) << c.positions;
    if (c.code == 0) EXPECT_EQ(inst.sampleList[0].releaseEnd, 2147483644);
    else EXPECT_TRUE(inst.sampleList.empty());
  }
  EXPECT_EQ(PrgMessages::prgErrorMessage(73, ""), "Attack position out of range in PRG file.");
  // Loop positions have their own codes.
  SampleNode loop;
  // Zeros stay zero when multiplied, so only the loop positions can fail.
  loop.attackEnd = loop.decayEnd = loop.sustainEnd = loop.releaseEnd = 0;
  loop.loopStart = 0;
  loop.loopEnd = 1000000000;
  EXPECT_EQ(PrgWavCheck::rescalePositions(loop, 11025, 44100), 88);
  // Now both loop positions are too large, and the start is reported first.
  loop.loopStart = 1000000000;
  EXPECT_EQ(PrgWavCheck::rescalePositions(loop, 11025, 44100), 85);
}

// The texts join a field's name with the kind of fault: missing, illegal, out of range or too
// wide.
TEST(PrgMessages, FieldTexts) {
  EXPECT_EQ(PrgMessages::prgErrorMessage(30, ""), "Base volume missing in PRG file.");
  EXPECT_EQ(PrgMessages::prgErrorMessage(104, ""),
            "Expression sensitivity out of range in PRG file.");
  EXPECT_EQ(PrgMessages::prgErrorMessage(43, ""), "Pitch bend range too wide in PRG file.");
  EXPECT_EQ(PrgMessages::prgErrorMessage(97, ""), "Illegal sample rate value in PRG file.");
  EXPECT_EQ(PrgMessages::prgErrorMessage(40, ""), "Invalid note range in PRG file.");
}

}  // namespace
