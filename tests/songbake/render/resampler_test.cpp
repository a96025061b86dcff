#include <gtest/gtest.h>

#include <cmath>

#include "songbake/resampler.h"
#include "songbake/songbake.h"

using namespace Songbake;

namespace {

std::vector<uint8_t> words(const std::vector<int>& values) {
  std::vector<uint8_t> b;
  for (int v : values) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t((v >> 8) & 0xFF));
  }
  return b;
}

std::vector<int> valuesOf(const std::vector<uint8_t>& b) {
  std::vector<int> v;
  for (size_t i = 0; i + 1 < b.size(); i += 2) v.push_back(int16_t(uint16_t(b[i] | (b[i + 1] << 8))));
  return v;
}

// Converts all of `data`, with `context` bytes of it on each side used only as
// filter context.
std::vector<uint8_t> convert(bool recompute, std::vector<uint8_t> data, PcmFormat in,
                             PcmFormat out, int context = 0) {
  std::vector<uint8_t> buffer(data.size() + 16, 0);
  std::copy(data.begin(), data.end(), buffer.begin());
  std::vector<uint8_t> result;
  int32_t last = -2;
  const int end = int(data.size()) - 1;
  errorCode = 0;
  EXPECT_TRUE(resampleBlock(recompute, 0, end, context, end - context, in, out,
                            buffer.data(), result, last));
  result.resize(size_t(last + 1));
  return result;
}

const PcmFormat mono16{1, 16, 44100};

PcmFormat at(PcmFormat f, uint32_t rate) {
  f.rate = rate;
  return f;
}

}  // namespace

TEST(Resampler, WithoutContextItPicksSamples) {
  settings = Settings();
  EXPECT_EQ(valuesOf(convert(true, words({1, 2, 3}), at(mono16, 22050), mono16)),
            (std::vector<int>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(valuesOf(convert(true, words({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), mono16,
                             at(mono16, 11025))),
            (std::vector<int>{0, 4, 8}));
}

TEST(Resampler, UpsamplingIsLimitedToThreeOctaves) {
  settings = Settings();
  std::vector<uint8_t> buffer = words({1, 2}), out;
  int32_t last = 0;
  errorCode = 0;
  EXPECT_FALSE(resampleBlock(true, 0, 3, 0, 3, at(mono16, 1), at(mono16, 9), buffer.data(), out, last));
  EXPECT_EQ(errorCode, 57);
  errorCode = 0;
  EXPECT_TRUE(resampleBlock(true, 0, 3, 0, 3, at(mono16, 1), at(mono16, 8), buffer.data(), out, last));
  EXPECT_EQ(last, 31);
}

TEST(Resampler, FilterLengthFollowsTheRatio) {
  settings = Settings();
  convert(true, words({0, 0}), at(mono16, 2), at(mono16, 1));
  EXPECT_EQ(resampler.M, 2);
  EXPECT_EQ(resampler.L, 1);
  EXPECT_EQ(resampler.fullLen, 8);
  const long double w = 3.141592654L / 4;
  EXPECT_EQ(resampler.H[maxHalfLength + 1], std::sin(w) / w);
  EXPECT_EQ(resampler.H[maxHalfLength - 1], 0.0L);
  long double sum = 0;
  for (long double g : resampler.G) sum += g;
  EXPECT_NEAR(double(sum), 1.0, 1e-15);
  convert(true, words({0, 0}), at(mono16, 2187), at(mono16, 2048));
  EXPECT_EQ(resampler.fullLen, 512);
}

TEST(Resampler, StereoToMonoAveragesEachPair) {
  settings = Settings();
  const PcmFormat stereo16{2, 16, 44100}, stereo8{2, 8, 44100}, mono8{1, 8, 44100};
  EXPECT_EQ(valuesOf(convert(true, words({30000, 30000, -3, 0, -32768, -32768}), stereo16, mono16)),
            (std::vector<int>{30000, -1, -32768}));
  // Three bytes out: the even-length rule of 8-bit output drops the last.
  EXPECT_EQ(convert(true, {100, 200, 7, 8, 1, 3}, stereo8, mono8), (std::vector<uint8_t>{150, 7}));
}

TEST(Resampler, EightBitOutputIsKeptEven) {
  settings = Settings();
  const PcmFormat mono8{1, 8, 44100};
  EXPECT_EQ(convert(true, {10, 20, 30}, mono8, mono8), (std::vector<uint8_t>{10, 20}));
  EXPECT_EQ(convert(true, {10, 20, 30, 40}, mono8, mono8), (std::vector<uint8_t>{10, 20, 30, 30}));
}

TEST(Resampler, WidthAndChannelsChangeAfterTheRate) {
  settings = Settings();
  const PcmFormat mono8{1, 8, 22050}, stereo16{2, 16, 44100};
  EXPECT_EQ(valuesOf(convert(true, {128 + 5, 128 - 2}, mono8, stereo16)),
            (std::vector<int>{1280, 1280, 1280, 1280, -512, -512, -512, -512}));
  EXPECT_EQ(convert(true, words({0x1234, -1, 0}), mono16, PcmFormat{1, 8, 44100}),
            (std::vector<uint8_t>{0x92, 0x7F}));
}

// Consecutive pieces pick the same samples as one call on the whole, also where
// a piece is shorter than the step between two picks.
TEST(Resampler, PhaseCarriesAcrossCalls) {
  settings = Settings();
  std::vector<int> all;
  for (int i = 0; i < 40; ++i) all.push_back(i * 10);
  for (uint32_t outRate : {11025u, 66150u}) {
    std::vector<int> whole = valuesOf(convert(true, words(all), mono16, at(mono16, outRate)));
    std::vector<int> pieces;
    size_t from = 0;
    bool first = true;
    for (size_t n : {5, 1, 3, 1, 7, 23}) {
      std::vector<int> part(all.begin() + long(from), all.begin() + long(from + n));
      for (int v : valuesOf(convert(first, words(part), mono16, at(mono16, outRate)))) pieces.push_back(v);
      first = false;
      from += n;
    }
    EXPECT_EQ(pieces, whole) << outRate;
  }
}

TEST(Resampler, FilterWithContextKeepsAConstantAndAnUnchangedRate) {
  settings = Settings();
  std::vector<int> flat(64, 1000), ramp;
  for (int i = 0; i < 64; ++i) ramp.push_back(i * 300 - 9000);
  std::vector<int> shifted = valuesOf(convert(true, words(flat), at(mono16, 3), at(mono16, 2), 16));
  EXPECT_EQ(shifted.size(), 32u);
  for (int v : shifted) EXPECT_EQ(v, 1000);
  std::vector<int> same = valuesOf(convert(true, words(ramp), at(mono16, 1), at(mono16, 1), 16));
  EXPECT_EQ(same, std::vector<int>(ramp.begin() + 8, ramp.end() - 8));
}
