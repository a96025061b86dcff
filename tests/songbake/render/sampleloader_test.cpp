/*
 * Loads small WAV files through loadSampleToXms and compares the master block in XMS, the adjusted
 * positions and errorCode with expected values. A test writes its file, resets the shared
 * instrument with plainInstrument, sets the positions it needs and then loads. plainInstrument has
 * to come before those positions because it overwrites the whole instrument.
 */
#include <cmath>
#include <fstream>

#include "renderfixture.h"

using namespace Songbake;

namespace {

std::vector<uint8_t> constantWords(size_t count, int v) {
  std::vector<uint8_t> b;
  for (size_t i = 0; i < count; ++i) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t((v >> 8) & 0xFF));
  }
  return b;
}

// Takes a byte offset, not a word index; the cast to int16_t brings back the sign, so bytes 0x00
// 0x80 give -32768.
int wordAt(const std::vector<uint8_t>& b, size_t byte) {
  return int16_t(uint16_t(b[byte] | (b[byte + 1] << 8)));
}

// Factors of 1 leave the level unchanged, and the huge releaseEnd is cut by the loader to the end
// of the data.
void plainInstrument(const std::string& name) {
  instrument = InstrumentParams();
  instrument.sampleName = name;
  instrument.attackFactor = instrument.decayFactor = 1;
  instrument.sustainFactor = instrument.releaseFactor = 1;
  instrument.releaseEnd = 0x7FFFFFFF;
}

void patchFile(const std::string& path, long offset, const std::vector<uint8_t>& bytes) {
  // Opening for input and output keeps the bytes around the patch; output alone would empty the
  // file.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f.write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

}  // namespace

TEST_F(RenderTest, LoopIsLaidOutThreeTimesAndPositionsLandOnTheMiddleCopy) {
  useFormat("M8");
  const std::vector<uint8_t> data = pattern(8000);
  writeSample("LOOP", 1, 44100, 8, data);
  plainInstrument("LOOP");
  instrument.sustainEnd = 6000;
  instrument.loopStart = 2000;
  instrument.loopEnd = 3999;
  loadSampleToXms();
  ASSERT_EQ(errorCode, 0);
  // The loop end is exclusive, so the loop is 3999 - 2000 = 1999 bytes long. Loop positions move
  // up by one such length, later positions by two, 3998.
  EXPECT_EQ(instrument.loopStart, 3999);
  EXPECT_EQ(instrument.loopEnd, 5998);
  EXPECT_EQ(instrument.sustainEnd, 6000 + 3998);
  EXPECT_EQ(instrument.releaseEnd, 7999 + 3998);
  // 2000 bytes before the loop, the loop three times, then the rest of the
  // sustain and the release; with 8-bit output every piece is kept even.
  EXPECT_EQ(xmsBlocks.masterLength, 2000u + 3 * 2000 + 52 + 1948 + 1998);
  const std::vector<uint8_t> m = masterBytes();
  const std::vector<uint8_t> loop(m.begin() + 2000, m.begin() + 4000);
  EXPECT_EQ(std::vector<uint8_t>(m.begin() + 4000, m.begin() + 6000), loop);
  EXPECT_EQ(std::vector<uint8_t>(m.begin() + 6000, m.begin() + 8000), loop);
  EXPECT_TRUE(std::equal(data.begin() + 2000, data.begin() + 3999, loop.begin()));
  // The odd loop of 1999 bytes is made even by repeating its last byte, data[3998].
  EXPECT_EQ(loop.back(), data[3998]);
}

// Ratio 16 makes 65536 output bytes of one 4096-byte record of input.
TEST_F(RenderTest, SampleGrowsToTheOutputFormat) {
  for (uint32_t rate : {22050u, 11025u}) {
    const std::vector<uint8_t> data = pattern(9000);
    writeSample("GROW", 1, rate, 8, data);
    plainInstrument("GROW");
    instrument.attackEnd = 1000;
    instrument.decayEnd = 1000;
    loadSampleToXms();
    ASSERT_EQ(errorCode, 0);
    // 22050 Hz gives 2 * 4 = 8 output bytes for an input byte, 11025 Hz gives 16.
    const int ratio = int(44100 / rate * 4);
    EXPECT_EQ(sample.sizeRatio, ratio);
    EXPECT_EQ(instrument.attackEnd, 1000 * ratio);
    ASSERT_EQ(xmsBlocks.masterLength, 9000u * ratio);
    const std::vector<uint8_t> m = masterBytes();
    bool same = true;
    // Input bytes are unsigned around 128, so 200 becomes 72 * 256 = 18432, repeated in ratio / 2
    // words.
    for (size_t i = 0; i < data.size(); ++i)
      for (int k = 0; k < ratio / 2; ++k)
        same = same && wordAt(m, i * ratio + 2 * k) == (int(data[i]) - 128) * 256;
    EXPECT_TRUE(same) << rate;
  }
}

TEST_F(RenderTest, EnvelopeShapesTheSample) {
  useFormat("M");
  writeSample("FLAT", 1, 44100, 16, constantWords(4000, 10000));
  plainInstrument("FLAT");
  instrument.attackFactor = 0;
  instrument.releaseFactor = 0;
  instrument.attackEnd = 1000;
  instrument.decayEnd = 1000;
  instrument.sustainEnd = 4000;
  loadSampleToXms();
  ASSERT_EQ(errorCode, 0);
  EXPECT_EQ(instrument.releaseEnd, 7998);  // cut to the data, then to a frame
  const std::vector<uint8_t> m = masterBytes();
  ASSERT_EQ(m.size(), 8000u);
  EXPECT_EQ(wordAt(m, 0), 0);
  EXPECT_EQ(wordAt(m, 500), 5000);
  EXPECT_EQ(wordAt(m, 1000), 10000);
  EXPECT_EQ(wordAt(m, 3000), 10000);
  // The release falls over 7999 - 4000 = 3999 bytes, the length before releaseEnd is rounded down
  // to a frame. Byte 6000 comes to about 4998.7, so 4999.
  EXPECT_EQ(wordAt(m, 6000), int(std::nearbyint(10000 * (1 - 2000.0L / 3999))));
  EXPECT_EQ(wordAt(m, 7998), int(std::nearbyint(10000 * (1 - 3998.0L / 3999))));
}

TEST_F(RenderTest, SampleErrors) {
  const std::vector<uint8_t> data = pattern(2000);
  struct Case {
    const char* what;
    long offset;
    std::vector<uint8_t> patch;
    int32_t decayEnd, loopEnd;
    int error;
  };
  // Offsets count from the start of the WAV header. The 2000 data bytes end at position 1999, so a
  // decay end of 2000 is already beyond them.
  const Case cases[] = {
      {"RIFF tag", 0, {'R', 'I', 'F', 'X'}, -1, -1, 41},
      {"format tag", 20, {3, 0}, -1, -1, 41},
      {"data not at 36", 36, {'L', 'I', 'S', 'T'}, -1, -1, 40},
      {"rate", 24, {0x00, 0x7D, 0, 0}, -1, -1, 42},
      {"bits", 34, {12, 0}, -1, -1, 43},
      {"channels", 22, {3, 0}, -1, -1, 44},
      {"decay end beyond the data", 0, {}, 2000, -1, 33},
      {"loop end beyond the data", 0, {}, 10, 5000, 37},
  };
  for (const Case& c : cases) {
    // A new file for each case keeps one patch from carrying over into the next.
    writeSample("BAD", 1, 44100, 8, data);
    if (!c.patch.empty()) patchFile("WAV/BAD.WAV", c.offset, c.patch);
    plainInstrument("BAD");
    instrument.decayEnd = c.decayEnd;
    instrument.sustainEnd = c.decayEnd;
    if (c.loopEnd >= 0) instrument.loopStart = c.decayEnd;
    instrument.loopEnd = c.loopEnd;
    errorCode = 0;
    loadSampleToXms();
    EXPECT_EQ(errorCode, c.error) << c.what;
  }
  plainInstrument("NONE");
  errorCode = 0;
  loadSampleToXms();
  EXPECT_EQ(errorCode, 39);
}

TEST_F(RenderTest, MasterBlockMustFitInXms) {
  // Set before the reset and xmsInit so that both run under it; EXPECT below lets a failed check
  // still reach unsetenv.
  setenv("QL_XMS", "64", 1);
  XmsHost::reset();
  XmsDriver::xmsInit();
  writeSample("BIG", 1, 11025, 8, pattern(10000));  // 160000 bytes at 44100 Hz 16-bit stereo
  plainInstrument("BIG");
  loadSampleToXms();
  EXPECT_EQ(errorCode, 46);
  unsetenv("QL_XMS");
}

TEST_F(RenderTest, SampleShorterThanItsHeaderIsAReadError) {
  writeSample("SHORT", 1, 44100, 8, pattern(6000));
  patchFile("WAV/SHORT.WAV", 40, {0xE0, 0x2E, 0, 0});  // claims 12000 bytes
  plainInstrument("SHORT");
  // Running out of data throws, unlike the header faults, which are reported in errorCode.
  EXPECT_ANY_THROW(loadSampleToXms());
}
