#include <gtest/gtest.h>

#include <vector>

#include "voxed/finetune/finetunesearch.h"

using namespace Voxed;

namespace {

// A WAV file in memory: 44 header bytes, then the data.
struct MemoryWav {
  std::vector<uint8_t> bytes;
  int bits;
  size_t pos = 0;
  MemoryWav(size_t dataBytes, int bitsPerSample) : bytes(44 + dataBytes, 0), bits(bitsPerSample) {
    if (bits == 8)
      for (size_t i = 44; i < bytes.size(); ++i) bytes[i] = 128;
  }
  void put8(size_t offset, std::initializer_list<int> values) {
    for (int v : values) bytes[44 + offset++] = uint8_t(v + 128);
  }
  void put16(size_t offset, std::initializer_list<int> values) {
    for (int v : values) {
      bytes[44 + offset++] = uint8_t(v & 0xFF);
      bytes[44 + offset++] = uint8_t((v >> 8) & 0xFF);
    }
  }
  SampleReader reader() {
    return {[this](int64_t p) { pos = size_t(p); },
            [this](int32_t& v) {
              size_t width = bits == 8 ? 1 : 2;
              if (pos + width > bytes.size()) return false;
              v = bits == 8 ? int32_t(bytes[pos]) - 128 : int16_t(bytes[pos] | bytes[pos + 1] << 8);
              pos += width;
              return true;
            }};
  }
};

FineTuneSample mono8() {
  FineTuneSample s;
  s.bits = 8;
  s.channels = 1;
  s.sampleRate = 11025;  // window 27 bytes
  s.decayEnd = 0;
  s.sustainEnd = 199;
  s.loopStart = 10;
  s.loopEnd = 100;
  return s;
}

}  // namespace

TEST(VoxedFineTune, WindowIsOnePeriodOf400HzInWholeFrames) {
  struct Case {
    int baseKey, lowKey, bits, channels;
    int32_t rate, window;
  } cases[] = {
      {48, 48, 16, 1, 22050, 110}, {60, 48, 16, 1, 22050, 220}, {36, 48, 16, 1, 22050, 56},
      {48, 48, 8, 2, 44100, 220},  {48, 48, 16, 2, 11025, 112}, {48, 48, 8, 1, 11025, 27},
      {48, 48, 16, 2, 44100, 444},
  };
  for (const Case& c : cases) {
    FineTuneSample s;
    s.baseKey = c.baseKey;
    s.lowKey = c.lowKey;
    s.bits = c.bits;
    s.channels = c.channels;
    s.sampleRate = c.rate;
    EXPECT_EQ(fineTuneBounds(s).window, c.window) << c.baseKey << " " << c.rate;
  }
}

TEST(VoxedFineTune, BoundsStopAtDecayAndSustainEnd) {
  FineTuneSample s = mono8();
  FineTuneBounds b = fineTuneBounds(s);
  EXPECT_EQ(b.lower, 73);
  EXPECT_EQ(b.upper, 127);
  s.decayEnd = 95;
  s.sustainEnd = 101;
  b = fineTuneBounds(s);
  EXPECT_EQ(b.lower, 95);
  EXPECT_EQ(b.upper, 101);
  s.decayEnd = -1;
  s.loopStart = 0;
  s.loopEnd = 5;
  EXPECT_EQ(fineTuneBounds(s).lower, 1);
}

TEST(VoxedFineTune, TheSearchStaysBehindTheLoopStart) {
  // Flat data: every candidate below costs as much as the loop end, so without
  // the bound the nearest would win even before the loop start.
  MemoryWav wav(200, 8);
  FineTuneSample s = mono8();
  s.loopStart = 100;
  s.loopEnd = 101;
  EXPECT_EQ(fineTuneBounds(s).lower, 101);
  EXPECT_EQ(fineTuneSearch(s, wav.reader()), 101);
  s.loopEnd = 104;
  EXPECT_EQ(fineTuneSearch(s, wav.reader()), 102);  // the nearest one that keeps a frame
  // 16-bit stereo: one frame is 4 bytes.
  MemoryWav wide(4000, 16);
  FineTuneSample w;
  w.decayEnd = 0;
  w.sustainEnd = 3996;
  w.loopStart = 400;
  w.loopEnd = 412;
  EXPECT_EQ(fineTuneBounds(w).lower, 404);
  EXPECT_EQ(fineTuneSearch(w, wide.reader()), 404);
}

TEST(VoxedFineTune, BelowTheNearestOfEqualCostsWinsAboveOnlyABetterOne) {
  MemoryWav wav(200, 8);
  wav.put8(10, {5, 6});
  FineTuneSample s = mono8();
  // Every candidate costs as much as the loop end: below, the nearest one wins.
  EXPECT_EQ(fineTuneSearch(s, wav.reader()), 98);

  wav.put8(80, {5, 6});
  wav.put8(90, {5, 6});
  EXPECT_EQ(fineTuneSearch(s, wav.reader()), 90);  // the later of two exact matches

  s.decayEnd = 95;  // the lower pass starts at the decay end
  EXPECT_EQ(fineTuneSearch(s, wav.reader()), 98);
}

TEST(VoxedFineTune, FirstUpperCandidateThatBeatsTheLowerPassIsTaken) {
  MemoryWav wav(200, 8);
  wav.put8(10, {5, 6});
  wav.put8(80, {5, 7});    // cost 1 below
  wav.put8(110, {5, 6});   // cost 0 above, twice
  wav.put8(120, {5, 6});
  FineTuneSample s = mono8();
  EXPECT_EQ(fineTuneSearch(s, wav.reader()), 110);

  MemoryWav edge(200, 8);
  edge.put8(10, {5, 6});
  edge.put8(80, {5, 7});
  edge.put8(125, {5, 6});  // the last upper candidate is upper - 2 frames
  EXPECT_EQ(fineTuneSearch(s, edge.reader()), 125);
  s.sustainEnd = 126;      // now 125 is no candidate
  EXPECT_EQ(fineTuneSearch(s, edge.reader()), 80);
}

TEST(VoxedFineTune, SixteenBitStereoStepsByFrames) {
  MemoryWav wav(4000, 16);
  FineTuneSample s;
  s.bits = 16;
  s.channels = 2;
  s.sampleRate = 44100;  // window 444 bytes
  s.decayEnd = 0;
  s.sustainEnd = 3996;
  s.loopStart = 400;
  s.loopEnd = 2000;
  wav.put16(400, {-30000, 30000, 1234, -1234});
  wav.put16(2000, {30000, -30000, 0, 0});     // a poor join at the loop end
  wav.put16(1800, {-30000, 30000, 1234, -1234});
  EXPECT_EQ(fineTuneSearch(s, wav.reader()), 1800);
  // A loop end on the last frame of the file: the read past the end keeps its
  // value, and the frame just before the loop end is never a candidate.
  MemoryWav shortWav(2004, 16);
  shortWav.put16(400, {1, 1, 1, 1});
  shortWav.put16(1996, {1, 1});
  s.sustainEnd = 2000;
  EXPECT_EQ(fineTuneSearch(s, shortWav.reader()), 1992);
}
