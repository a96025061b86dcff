#include <cmath>

#include "renderfixture.h"

using namespace Songbake;

namespace {

// A loaded instrument: a tone of `frames` frames at 44100 Hz in the output's
// own format, played from c4 without envelope.
void loadTone(uint32_t frames) {
  const int channels = format.outChannels, bits = format.outBits;
  ASSERT_TRUE(Fixtures::writeWav("WAV/TONE.WAV", channels, 44100, bits,
                                 Fixtures::sineTone(channels, 44100, 441, frames, 20000)));
  instrument = InstrumentParams();
  instrument.sampleName = "TONE";
  instrument.baseKey = 48;
  instrument.attackFactor = instrument.decayFactor = 1;
  instrument.sustainFactor = instrument.releaseFactor = 1;
  instrument.sustainEnd = 1000;
  instrument.releaseEnd = 0x7FFFFFFF;
  loadSampleToXms();
  ASSERT_EQ(errorCode, 0);
}

}  // namespace

TEST_F(RenderTest, BaseKeyCopiesTheMasterBlock) {
  useFormat("M");
  loadTone(10000);
  buildNoteBlock(48);
  ASSERT_EQ(errorCode, 0);
  EXPECT_EQ(noteBytes(), masterBytes());
  EXPECT_EQ(notePositions.noteReleaseEnd, instrument.releaseEnd);
  EXPECT_EQ(notePositions.noteLoopEnd, 0);
}

TEST_F(RenderTest, EightBitPiecesEndWithARepeatedByte) {
  useFormat("M8");
  loadTone(10000);
  buildNoteBlock(48);
  ASSERT_EQ(errorCode, 0);
  std::vector<uint8_t> m = masterBytes(), n = noteBytes();
  ASSERT_EQ(n.size(), m.size());
  for (size_t end = 4095; end < m.size(); end += 4096) m[end] = m[end - 1];
  m.back() = m[m.size() - 2];
  EXPECT_EQ(n, m);
  // Bytes beyond what the resampler wrote read as silence.
  std::vector<uint8_t> tail = readBlock(xmsBlocks.noteHandle, xmsBlocks.noteLength,
                                        xmsBlocks.noteSize - xmsBlocks.noteLength);
  EXPECT_EQ(tail, std::vector<uint8_t>(tail.size(), 128));
}

TEST_F(RenderTest, KeysAboveTheBaseShortenTheBlock) {
  loadTone(20000);
  for (int shift : {7, 12, 13}) {
    buildNoteBlock(int16_t(48 + shift));
    ASSERT_EQ(errorCode, 0);
    const long double r = shift == 7 ? 2.0L / 3 : shift == 12 ? 0.5L : 1024.0L / 2187;
    const long double used = shift == 13 ? 15.0L / 32 : r;  // the approximation resamples
    EXPECT_NEAR(double(xmsBlocks.noteLength), double(xmsBlocks.masterLength * used), 8.0) << shift;
    const int64_t release = int64_t(std::nearbyint((long double)instrument.releaseEnd * r));
    EXPECT_EQ(notePositions.noteReleaseEnd, release - release % 4) << shift;
    EXPECT_EQ(notePositions.noteAttackEnd, 0);  // none
  }
}

TEST_F(RenderTest, PitchShiftLimits) {
  loadTone(2000);
  const std::pair<int, int> cases[] = {{48 - 36, 0}, {48 - 37, 57}, {48 + 95, 0}, {48 + 96, 51}};
  for (auto [key, error] : cases) {
    errorCode = 0;
    buildNoteBlock(int16_t(key));
    EXPECT_EQ(errorCode, error) << key;
  }
}
