#include <algorithm>
#include <cmath>
#include <random>

#include "renderfixture.h"
#include "songbake/mixer.h"
#include "songbake/noteevents.h"

using namespace Songbake;

namespace {

// The current note at the start of the data, gain 1 on both sides.
void startNoteAtGainOne(int32_t releaseEnd) {
  note = NoteState();
  note.bendRatio = 1;
  note.gainLeft = note.gainRight = 1;
  note.outOffset = 44;
  notePositions = NotePositions();
  notePositions.noteReleaseEnd = releaseEnd;
}

}  // namespace

TEST_F(RenderTest, NoteAtGainOneIntoSilenceReproducesTheNoteBlock) {
  for (const char* options : {"M8", "8", "M", ""}) {
    useFormat(options);
    const std::vector<uint8_t> bytes = pattern(40000);
    useNoteBlock(bytes);
    useOutputFile(1);
    startNoteAtGainOne(int32_t(bytes.size()));
    mixNoteSpan(int64_t(bytes.size()));
    ASSERT_EQ(errorCode, 0);
    EXPECT_TRUE(note.ended);
    EXPECT_EQ(outputBytes(0, bytes.size()), bytes) << options;
    discardOutputFile();
    freeHeldXmsBlocks();
  }
}

TEST_F(RenderTest, SumsClipAtBothEnds) {
  for (const char* options : {"M8", "M"}) {
    useFormat(options);
    const bool eight = format.outBits == 8;
    const std::vector<uint8_t> bytes =
        eight ? std::vector<uint8_t>{255, 0, 255, 0} : std::vector<uint8_t>{0xFF, 0x7F, 0x00, 0x80};
    useNoteBlock(bytes);
    useOutputFile(1);
    for (int pass = 0; pass < 2; ++pass) {
      startNoteAtGainOne(4);
      mixNoteSpan(4);
    }
    EXPECT_EQ(outputBytes(0, 4), bytes) << options;
    discardOutputFile();
    freeHeldXmsBlocks();
  }
}

TEST_F(RenderTest, ReleasedSpanFadesOutOverItsLength) {
  useFormat("M8");
  useNoteBlock(std::vector<uint8_t>(2000, 255));
  useOutputFile(1);
  startNoteAtGainOne(2000);
  note.released = true;
  mixNoteSpan(1000);
  const std::vector<uint8_t> out = outputBytes(0, 1001);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[499], 128 + 64);  // 127 x 0.501
  EXPECT_EQ(out[999], 128);       // 127 x 0.001
  EXPECT_EQ(out[1000], 128);
  EXPECT_FALSE(note.ended);
}

TEST_F(RenderTest, BendStepsThroughTheNoteBlock) {
  useFormat("M");
  std::vector<uint8_t> bytes;
  for (int k = 0; k < 100; ++k) bytes.insert(bytes.end(), {uint8_t(k + 1), 0});
  for (long double ratio : {2.0L, 0.5L}) {
    useNoteBlock(bytes);
    useOutputFile(1);
    startNoteAtGainOne(int32_t(bytes.size()));
    note.bend = 1;
    note.bendRatio = ratio;
    mixNoteSpan(40);
    const std::vector<uint8_t> out = outputBytes(0, 40);
    for (int k = 0; k < 20; ++k) {
      const int expected = ratio > 1 ? 2 * k + 1 : k / 2 + 1;
      EXPECT_EQ(out[size_t(2 * k)], expected) << double(ratio) << " frame " << k;
    }
    discardOutputFile();
    freeHeldXmsBlocks();
  }
}

// Records that the note skips over, between the old end and the note, are silence.
TEST_F(RenderTest, NoteBeyondTheEndExtendsTheFileWithSilence) {
  useFormat("M8");
  useNoteBlock(std::vector<uint8_t>(100, 200));
  useOutputFile(1);
  startNoteAtGainOne(100);
  note.outRecord = 3;
  note.outOffset = 32700;
  mixNoteSpan(100);
  EXPECT_EQ(recordCount(), 5);
  const int64_t at = 3 * recordSize + 32700 - 44;
  EXPECT_EQ(outputBytes(0, size_t(at)), std::vector<uint8_t>(size_t(at), 128));
  EXPECT_EQ(outputBytes(at, 100), std::vector<uint8_t>(100, 200));
}

TEST_F(RenderTest, InstrumentWithoutReleaseEndMixesSilence) {
  useFormat("M8");
  writeSample("NONE", 1, 44100, 8, pattern(5000));
  instrument = InstrumentParams();
  instrument.sampleName = "NONE";
  instrument.baseKey = 48;
  instrument.baseVolume = instrument.velocitySens = 64;
  loadSampleToXms();
  buildNoteBlock(50);
  ASSERT_EQ(errorCode, 0);
  useOutputFile(2);
  handleEventLine("0 ON 127");
  handleEventLine("1000 OFF 0");
  ASSERT_EQ(errorCode, 0);
  EXPECT_EQ(outputBytes(0, 60000), std::vector<uint8_t>(60000, 128));
}

// The outlook is what the room for a span is reserved by: it may promise less
// than the mixer then writes, never more, and where it says the note goes on
// the whole count is mixed with the note still sounding.
TEST_F(RenderTest, OutlookNeverPromisesMoreThanTheMixerWrites) {
  struct Case {
    const char* format;
    int32_t releaseEnd;
    int32_t from;
    int64_t count;
    long double bendRatio;  // 1 with no modulation: the plain path
    uint8_t modulation;
    bool ended;
    MixOutlook expected;
  };
  const Case cases[] = {
      {"M8", 1000, 0, 500, 1, 0, false, {500, true}},
      {"M8", 1000, 0, 1000, 1, 0, false, {1000, false}},  // ends on its last byte
      {"M8", 1000, 600, 5000, 1, 0, false, {400, false}},
      {"M8", 1000, 1200, 100, 1, 0, false, {0, false}},
      {"M8", 1000, 0, 500, 1, 0, true, {0, false}},
      {"M8", 1000, 0, 1900, 0.5L, 0, false, {1900, true}},
      {"M8", 1000, 0, 400, 2, 0, false, {400, true}},
      {"M8", 1000, 0, 600, 2, 0, false, {0, false}},
      {"M8", 1000, 0, 400, 1, 127, false, {400, true}},  // vibrato of depth 1
      {"M8", 1000, 0, 600, 1, 127, false, {0, false}},
      {"M", 1000, 200, 2000, 1, 0, false, {800, false}},
      {"", 40000, 0, 39996, 1, 0, false, {39996, true}},  // over a record's end
      {"", 40000, 20000, 39996, 0.75L, 64, false, {0, false}},
  };
  for (const Case& c : cases) {
    useFormat(c.format);
    useNoteBlock(pattern(size_t(c.releaseEnd) + 8));
    useOutputFile(1);
    startNoteAtGainOne(c.releaseEnd);
    instrument.modSens = 100;
    sample.vibratoStep = 0.01L;
    note.notePos = c.from;
    note.bendRatio = c.bendRatio;
    note.bend = c.bendRatio == 1 ? 0 : 1;
    note.modulation = c.modulation;
    note.ended = c.ended;
    const MixOutlook o = mixOutlook(c.from, c.count);
    const std::string what = std::string(c.format) + " from " + std::to_string(c.from) +
                             " count " + std::to_string(c.count);
    EXPECT_EQ(o.bytes, c.expected.bytes) << what;
    EXPECT_EQ(o.goesOn, c.expected.goesOn) << what;
    const int64_t start = int64_t(note.outRecord) * recordSize + note.outOffset;
    mixNoteSpan(c.count);
    ASSERT_EQ(errorCode, 0);
    const int64_t written = int64_t(note.outRecord) * recordSize + note.outOffset - start;
    EXPECT_GE(written, o.bytes) << what;
    if (o.goesOn) {
      EXPECT_EQ(written, c.count) << what;
      EXPECT_FALSE(note.ended) << what;
    }
    discardOutputFile();
    freeHeldXmsBlocks();
  }
}

// Mixes spans of a note into silence and checks every output sample against
// the product in extended precision, rounded to even and clipped.
class MixerRounding : public RenderTest {
 protected:
  struct Span {
    long double amplitude, left, right;
    bool released, stepping;
    long double bendRatio = 1;  // stepping at a rate of 1: frame after frame
    uint8_t modulation = 0;
  };

  static constexpr long double vibratoStep = 0.003L;

  // The note byte that each output frame of `count` bytes plays: the frames of
  // the running sum of the rates, bend plus vibrato, taken whole. The note
  // block must reach beyond them.
  static std::vector<int64_t> playedFrames(int64_t count, const Span& g, size_t noteBytes) {
    const int frame = format.blockAlign;
    const long double depth = (long double)(100 * int(g.modulation)) / 12700;
    std::vector<int64_t> plays;
    int64_t j = 0;
    long double frac = 0;
    for (int64_t v = 0; v < count; v += frame) {
      plays.push_back(j);
      frac = frac + g.bendRatio + std::cos((long double)v * vibratoStep) * depth;
      if (frac >= 1) {
        const long double whole = std::trunc(frac);
        j += frame * int64_t(whole);
        frac = frac - whole;
      }
    }
    EXPECT_LT(size_t(j + frame), noteBytes);
    return plays;
  }

  // Mixes `count` bytes of the note block `bytes` from its start, with each
  // kernel the processor has.
  void expectExtendedRounding(const std::vector<uint8_t>& bytes, int64_t count, const Span& g,
                              const std::string& what) {
    for (bool wide : {false, true}) {
      if (allowWideMixing(wide) != wide) continue;
      const int frame = format.blockAlign, width = format.outBits / 8;
      useNoteBlock(bytes);
      useOutputFile(1);
      settings.amplitude = g.amplitude;
      startNoteAtGainOne(int32_t(bytes.size()));
      note.gainLeft = g.left;
      note.gainRight = g.right;
      note.released = g.released;
      note.bend = g.stepping ? 1 : 0;
      note.bendRatio = g.bendRatio;
      note.modulation = g.modulation;
      instrument.modSens = 100;
      sample.vibratoStep = vibratoStep;
      const std::vector<int64_t> plays = playedFrames(count, g, bytes.size());
      mixNoteSpan(count);
      ASSERT_EQ(errorCode, 0);
      const std::vector<uint8_t> out = outputBytes(0, size_t(count));
      for (int64_t at = 0; at < count; at += width) {
        const int64_t i = at / frame * frame;
        const long double fade = g.released ? 1 - (long double)i * (1.0L / (long double)count) : 1;
        const bool right = format.outChannels == 2 && at % frame != 0;
        const long double gain = g.amplitude * (right ? g.right : g.left);
        const size_t k = size_t(plays[size_t(at / frame)] + at % frame);
        const int v =
            width == 1 ? bytes[k] - 128 : int16_t(uint16_t(bytes[k] | (bytes[k + 1] << 8)));
        long double x = (long double)v * gain;
        if (g.released) x = x * fade;
        const int64_t n = std::llrint(x);
        const size_t o = size_t(at);
        const int got = width == 1 ? out[o] - 128 : int16_t(uint16_t(out[o] | (out[o + 1] << 8)));
        const int64_t expected =
            width == 1 ? std::clamp<int64_t>(n, -128, 127) : std::clamp<int64_t>(n, -32768, 32767);
        ASSERT_EQ(got, expected) << what << (wide ? " wide" : "") << " gain " << double(gain)
                                 << (g.released ? " released" : "")
                                 << (g.stepping ? " stepping" : "") << " rate "
                                 << double(g.bendRatio) << " modulation " << int(g.modulation)
                                 << " at " << at;
      }
      discardOutputFile();
      freeHeldXmsBlocks();
    }
    allowWideMixing(true);
    settings = Settings();
  }
};

// Every scaled sample rounds as its product in extended precision does, also
// where that product lies on or next to a half: gains of a half and a half and
// a bit that only extended precision holds, fades that pass through halves and
// quarters, gains at the edge of the bounded paths and beyond them, negative
// amplitudes; every format, plain and released, at a plain and a stepping rate.
TEST_F(MixerRounding, ScaledSamplesRoundAsTheExtendedProductDoes) {
  const long double half = 0.5L, bit = 0x1p-60L;
  const struct {
    long double amplitude, left, right;
  } gains[] = {
      {1, half, half + bit},      {1, half - bit, 1.5L + bit / 4}, {1, 0.25L, 0.75L},
      {1, 1, 2},                  {-1, half + bit, 3.0L / 7},     {1, 29.75L + bit * 32, 0.3701L},
      {1, 31.5L, 100},            {2.5L, 0.2L, 12},
  };
  std::mt19937 random(4032);
  for (const char* options : {"M8", "8", "M", ""}) {
    useFormat(options);
    std::vector<uint8_t> bytes(6000);
    for (uint8_t& b : bytes) b = uint8_t(random());
    const int64_t count = int64_t(bytes.size()) - 2 * format.blockAlign;
    for (const auto& g : gains)
      for (bool released : {false, true})
        for (bool stepping : {false, true})
          expectExtendedRounding(bytes, count, {g.amplitude, g.left, g.right, released, stepping},
                                 options);
  }
}

// A release over 32 m frames brings the product of a sample that is 16 times
// an odd number and an odd gain onto a half at every odd multiple of m frames,
// where 1 - i x relStep in double and in extended precision fall on either
// side of it for some m. Long releases cross records; the counts are no powers
// of two; left and right samples have opposite signs.
TEST_F(MixerRounding, ReleasesThroughHalvesRoundAsTheExtendedProductDoes) {
  const struct {
    const char* format;
    int sample;
    long double gain;
  } spans[] = {
      {"M8", 112, 1}, {"8", 80, 3}, {"M", 30736, 1}, {"M", 30736, 29}, {"", 16400, 3}, {"", 30736, 29},
  };
  for (const auto& c : spans)
    for (int m : {3, 5, 7, 11, 13, 27, 45, 99, 1001, 3069}) {
      useFormat(c.format);
      const int width = format.outBits / 8;
      const int64_t count = 32 * int64_t(m) * format.blockAlign;
      std::vector<uint8_t> bytes;
      for (int64_t k = 0; k < count / width + 2 * format.outChannels; ++k) {
        const int v = k % 2 == 0 ? c.sample : -c.sample;
        if (width == 1) bytes.push_back(uint8_t(v + 128));
        else bytes.insert(bytes.end(), {uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF)});
      }
      for (bool stepping : {false, true})
        expectExtendedRounding(bytes, count, {1, c.gain, c.gain, true, stepping},
                               std::string(c.format) + " m " + std::to_string(m));
    }
}

// Stepping through the note at varying rates, slower and faster than its own,
// by more than two frames at once, and with a vibrato that swings the rate to
// nothing: every output sample is the extended product of the note frame the
// rates reach, over several note pieces and across a record's end.
TEST_F(MixerRounding, SteppedFramesRoundAsTheExtendedProductOfTheFrameReached) {
  const long double half = 0.5L, bit = 0x1p-60L;
  const struct {
    long double amplitude, left, right;
  } gains[] = {{1, half, half + bit}, {-1, half + bit, 3.0L / 7}, {1, 29.75L + bit * 32, 0.3701L},
               {1, 31.5L, 100}};
  const struct {
    long double bendRatio;
    uint8_t modulation;
  } rates[] = {{0.5L, 0}, {1.37L, 0}, {0.8L, 64}, {2.3L, 127}, {1, 127}};
  std::mt19937 random(977);
  for (const char* options : {"M8", "8", "M", ""}) {
    useFormat(options);
    const int64_t count = 33000 / format.blockAlign * format.blockAlign;
    std::vector<uint8_t> bytes(size_t(count) * 7 / 2);
    for (uint8_t& b : bytes) b = uint8_t(random());
    for (const auto& r : rates)
      for (const auto& g : gains)
        for (bool released : {false, true})
          expectExtendedRounding(
              bytes, count, {g.amplitude, g.left, g.right, released, true, r.bendRatio, r.modulation},
              options);
  }
}
