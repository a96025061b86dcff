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

// Note blocks built ahead on a pool of threads, each in parts that start at a
// later piece with the phase carried there, hold the bytes and the errors of
// blocks built one after another in the render's own thread.
TEST_F(RenderTest, BlocksBuiltAheadInPartsMatchTheRendersOwn) {
  struct Case {
    const char* format;
    int filterFactor;
  };
  const Case cases[] = {{"", 4}, {"M", 4}, {"8", 1}, {"M8", 4}, {"M22", 2}};
  // Base, an octave down, a fifth up, an approximated ratio, beyond both limits.
  const std::vector<int16_t> keys = {48, 36, 55, 61, 48 - 37, 70, 48 + 96, 45};
  for (const Case& c : cases) {
    useFormat(c.format);
    settings.filterFactor = c.filterFactor;
    // Long enough for several parts of 32 pieces.
    loadTone(uint32_t(300000 / (format.outChannels * format.outBits / 8)));
    std::vector<std::pair<int, std::vector<uint8_t>>> own;
    for (int16_t key : keys) {
      errorCode = 0;
      buildNoteBlock(key);
      own.emplace_back(errorCode, errorCode ? std::vector<uint8_t>() : noteBytes());
    }
    {
      BuildAhead ahead(4);
      size_t told = 0;
      ahead.startInstrument([&](int16_t& key) {
        if (told == keys.size()) return false;
        key = keys[told++];
        return true;
      });
      for (size_t k = 0; k < keys.size(); ++k) {
        errorCode = 0;
        buildNoteBlock(keys[k]);
        EXPECT_EQ(errorCode, own[k].first) << c.format << " key " << keys[k];
        if (errorCode == 0) {
          EXPECT_EQ(noteBytes(), own[k].second) << c.format << " key " << keys[k];
        }
      }
    }
    errorCode = 0;
    ASSERT_TRUE(freeNoteBlock());
    ASSERT_TRUE(freeMasterBlock());
  }
}
