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

namespace {

// An outlook that tells a fixed list, as the LST file would.
class ListOutlook : public LstOutlook {
 public:
  explicit ListOutlook(std::vector<Upcoming> items) : items_(std::move(items)) {}
  void startBlock(int) override { told_ = 0; }
  void startBefore(int) override { told_ = 0; }
  bool next(Upcoming& u) override {
    if (told_ == items_.size()) return false;
    u = items_[told_++];
    return true;
  }

 private:
  std::vector<Upcoming> items_;
  size_t told_ = 0;
};

Upcoming keyItem(int16_t key) {
  Upcoming u;
  u.key = key;
  return u;
}

// A block's second instrument: a stereo 22050 Hz tone with a loop, its base
// key a fifth above the first's.
const char* secondLine = "TONE2 55 1023 64 25 0 0 0 2 3 5 1 1 1 1 0 0 30000 99999999 4000 20000";

void writeSecondTone() {
  ASSERT_TRUE(Fixtures::writeWav("WAV/TONE2.WAV", 2, 22050, 16,
                                 Fixtures::sineTone(2, 22050, 330, 12000, 15000)));
}

struct Built {
  int error = 0;
  std::vector<uint8_t> bytes;
};

}  // namespace

// Note blocks built ahead on a pool of threads, each in parts that start at a
// later piece with the phase carried there, and the next block's sample
// converted ahead with its note blocks, hold the bytes and the errors of a
// render that makes them one after another in its own thread.
TEST_F(RenderTest, BlocksBuiltAheadInPartsMatchTheRendersOwn) {
  struct Case {
    const char* format;
    int filterFactor;
  };
  const Case cases[] = {{"", 4}, {"M", 4}, {"8", 1}, {"M8", 4}, {"M22", 2}};
  // Base, an octave down, a fifth up, an approximated ratio, beyond both
  // limits (the render stops at the first error; these go on after it).
  const std::vector<int16_t> keys = {48, 36, 55, 61, 48 - 37, 70, 45};
  const std::vector<int16_t> secondKeys = {55, 43, 67, 80, 55 + 96};
  auto buildKey = [](int16_t key) {
    errorCode = 0;
    buildNoteBlock(key);
    return Built{errorCode, errorCode ? std::vector<uint8_t>() : noteBytes()};
  };
  writeSecondTone();
  for (const Case& c : cases) {
    useFormat(c.format);
    settings.filterFactor = c.filterFactor;
    // Long enough for several parts of 32 pieces.
    const uint32_t frames = uint32_t(300000 / (format.outChannels * format.outBits / 8));
    std::vector<Built> own;
    errorCode = 0;
    loadTone(frames);
    for (int16_t key : keys) own.push_back(buildKey(key));
    parseInstrumentLine(secondLine);
    loadSampleToXms();
    ASSERT_EQ(errorCode, 0) << c.format;
    const std::vector<uint8_t> secondMaster = masterBytes();
    const InstrumentParams secondParams = instrument;
    for (int16_t key : secondKeys) own.push_back(buildKey(key));

    std::vector<Upcoming> items;
    for (int16_t key : keys) items.push_back(keyItem(key));
    Upcoming opens;
    opens.opensBlock = true;
    opens.line = 20;
    opens.instrumentLine = secondLine;
    items.push_back(opens);
    for (int16_t key : secondKeys) items.push_back(keyItem(key));
    {
      ListOutlook outlook(items);
      BuildAhead ahead(4, &outlook);
      errorCode = 0;
      loadTone(frames);
      ahead.startInstrument(2, nullptr);
      size_t k = 0;
      for (int16_t key : keys) {
        Built b = buildKey(key);
        EXPECT_EQ(b.error, own[k].error) << c.format << " key " << key;
        EXPECT_EQ(b.bytes, own[k++].bytes) << c.format << " key " << key;
      }
      std::shared_ptr<const ConvertedSample> converted = ahead.takeSample(20, secondLine);
      ASSERT_NE(converted, nullptr) << c.format;
      errorCode = 0;
      parseInstrumentLine(secondLine);
      loadSampleToXms(converted.get());
      ASSERT_EQ(errorCode, 0) << c.format;
      EXPECT_EQ(masterBytes(), secondMaster) << c.format;
      EXPECT_EQ(instrument.loopStart, secondParams.loopStart) << c.format;
      EXPECT_EQ(instrument.releaseEnd, secondParams.releaseEnd) << c.format;
      ahead.startInstrument(20, converted);
      for (int16_t key : secondKeys) {
        Built b = buildKey(key);
        EXPECT_EQ(b.error, own[k].error) << c.format << " second block, key " << key;
        EXPECT_EQ(b.bytes, own[k++].bytes) << c.format << " second block, key " << key;
      }
    }
    errorCode = 0;
    ASSERT_TRUE(freeNoteBlock());
    ASSERT_TRUE(freeMasterBlock());
  }
}

// A sample converted ahead plays into XMS with the errors of a load made
// there: the master block's allocation and its moves fail as they would.
TEST_F(RenderTest, SampleConvertedAheadFailsInXmsAsTheLoadWould) {
  writeSecondTone();
  InstrumentParams params;
  ASSERT_EQ(parseInstrumentFields(secondLine, params), 0);
  struct Case {
    uint8_t function;  // the driver call made to fail: allocate, move
    int skip;
    int error;
  };
  const Case cases[] = {{0x09, 0, 46}, {0x0B, 0, 47}, {0x0B, 3, 47}, {0x0B, 1000, 0}};
  for (const Case& c : cases) {
    std::vector<int> errors;
    for (bool useTape : {false, true}) {
      XmsHost::reset();
      XmsDriver::xmsInit();
      xmsBlocks = XmsBlocks();
      ConvertedSample converted;
      converted.tape = SampleTape(int64_t(1) << 30);
      if (useTape)
        converted.load = convertSample(params, samplePath(params), masterFormat(), converted.tape);
      XmsHost::failCalls(c.function, c.skip, 1, 0xA7);
      errorCode = 0;
      instrument = params;
      loadSampleToXms(useTape ? &converted : nullptr);
      errors.push_back(errorCode);
    }
    EXPECT_EQ(errors[0], c.error) << int(c.function) << " after " << c.skip;
    EXPECT_EQ(errors[1], errors[0]) << int(c.function) << " after " << c.skip;
  }
  XmsHost::reset();
}
