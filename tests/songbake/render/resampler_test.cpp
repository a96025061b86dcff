#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "songbake/pitchratio.h"
#include "songbake/resampler.h"
#include "songbake/rounding.h"
#include "songbake/runsums.h"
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

namespace {

// Converts `data` one way and the other, with `context` bytes on each side
// and in two pieces so that the phase carries between them, and returns both
// results. Counts the points each way in `stats`.
struct BothPaths {
  std::vector<uint8_t> exact, fast;
  FilterStats stats;
};

BothPaths convertBothWays(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                          PcmFormat in, PcmFormat out, int context) {
  BothPaths result;
  for (FilterPath path : {FilterPath::exact, FilterPath::fast}) {
    filterStats = FilterStats();
    filterStats.path = path;
    std::vector<uint8_t> bytes = convert(true, first, in, out, context);
    if (!second.empty()) {
      const std::vector<uint8_t> more = convert(false, second, in, out, context);
      bytes.insert(bytes.end(), more.begin(), more.end());
    }
    (path == FilterPath::exact ? result.exact : result.fast) = bytes;
    if (path == FilterPath::fast) result.stats = filterStats;
  }
  filterStats = FilterStats();
  return result;
}

// Random sample bytes of the format, loud enough to clip or within a twelfth
// of full scale.
std::vector<uint8_t> noise(std::mt19937& random, size_t size, PcmFormat f, bool loud) {
  std::vector<uint8_t> bytes(size);
  const int range = f.bits == 8 ? (loud ? 128 : 10) : (loud ? 32768 : 2730);
  std::uniform_int_distribution<int> value(-range, range - 1);
  for (size_t k = 0; k < size; k += size_t(f.bits / 8)) {
    const int v = value(random);
    if (f.bits == 8) {
      bytes[k] = uint8_t(v + 128);
    } else {
      bytes[k] = uint8_t(v & 0xFF);
      if (k + 1 < size) bytes[k + 1] = uint8_t((v >> 8) & 0xFF);
    }
  }
  return bytes;
}

const PcmFormat pcmFormats[] = {{1, 8, 1}, {2, 8, 1}, {1, 16, 1}, {2, 16, 1}};

}  // namespace

// The note-block builder's calls: every pitch shift of three octaves either
// way, every filter factor, both widths, mono and stereo, on random pieces
// with the builder's context of 4 x filter factor bytes.
TEST(Resampler, RunSumsGiveTheTapByTapBytesAtEveryPitchShift) {
  std::mt19937 random(2187);
  int64_t fastPoints = 0;
  for (int factor = 1; factor <= 4; ++factor) {
    settings = Settings();
    settings.filterFactor = uint8_t(factor);
    const int m = 4 * factor;
    for (const PcmFormat& f : pcmFormats) {
      for (int d = -36; d <= 36; ++d) {
        const PitchRatio pr = pitchRatio(d);
        const bool loud = (d + factor) % 2 == 0;
        const auto first = noise(random, size_t(600 + 2 * m), f, loud);
        const auto second = noise(random, size_t(412 + 2 * m), f, loud);
        const BothPaths both = convertBothWays(first, second, at(f, uint32_t(pr.p)),
                                               at(f, uint32_t(pr.q)), m);
        ASSERT_EQ(both.fast, both.exact) << "shift " << d << ", factor " << factor << ", "
                                         << f.channels << " x " << f.bits << " bits";
        fastPoints += both.stats.fastPoints;
      }
    }
  }
  EXPECT_GT(fastPoints, 1000000);
}

// The sample loader's calls convert between the three rates, widths and
// channel counts without context: a single tap, which the run sums take too.
TEST(Resampler, RunSumsGiveTheSameBytesBetweenTheRates) {
  settings = Settings();
  std::mt19937 random(44100);
  for (uint32_t inRate : {11025u, 22050u, 44100u})
    for (uint32_t outRate : {11025u, 22050u, 44100u})
      for (const PcmFormat& from : pcmFormats)
        for (const PcmFormat& to : pcmFormats) {
          const auto first = noise(random, 2000, from, true);
          const auto second = noise(random, 1004, from, true);
          const BothPaths both = convertBothWays(first, second, at(from, inRate), at(to, outRate), 0);
          ASSERT_EQ(both.fast, both.exact) << inRate << " to " << outRate;
          EXPECT_EQ(both.stats.exactPoints, 0);
        }
}

TEST(Resampler, RoundsSurelyOnlyFarFromAHalf) {
  struct Case {
    double v, margin;
    int64_t rounded;
    bool sure;
  } cases[] = {
      {2.5, 1e-9, 2, false},  {3.5, 1e-9, 4, false},   {-2.5, 1e-9, -2, false},
      {2.5 + 2e-9, 1e-9, 3, true}, {2.5 - 2e-9, 1e-9, 2, true}, {2.5 + 5e-10, 1e-9, 3, false},
      {-7.5 - 5e-10, 1e-9, -8, false}, {127.0, 1e-9, 127, true}, {0.0, 0.0, 0, true},
      {100.25, 0.2, 100, true}, {100.25, 0.3, 100, false},
  };
  for (const Case& c : cases) {
    int64_t n = 0;
    EXPECT_EQ(roundsSurely(c.v, c.margin, n), c.sure) << c.v << " within " << c.margin;
    EXPECT_EQ(n, c.rounded) << c.v;
  }
}

// A point whose exact sum lies closer to a half than the margin is summed tap
// by tap. Ratio 2/3 holds each sample for two taps; the point at position 60
// sums taps -12..12 on samples 24..36, sample 24 + r under taps 2r - 12 and
// 2r - 11. Three of those samples are chosen, the others silent, so that the
// sum comes as close to a half as it can: the best x0 w0 + x1 w1 + x2 w2 over
// x0, x1 within +-16000 and x2 within 0..31, matched by their fractions.
TEST(Resampler, SumsNearAHalfAreSummedTapByTap) {
  settings = Settings();
  const PcmFormat in = at(mono16, 3), out = at(mono16, 2);
  const int context = 64, samples = 64;
  std::vector<int> values(size_t(context / 2 + samples + context / 2), 0);
  convert(true, words(values), in, out, context);
  ASSERT_EQ(resampler.fullLen, 12);
  auto weight = [](int r) {
    return resampler.G[size_t(maxHalfLength + 2 * r - 12)] +
           (2 * r - 11 <= 12 ? resampler.G[size_t(maxHalfLength + 2 * r - 11)] : 0.0L);
  };
  const int runs[3] = {6, 5, 8};
  const long double w0 = weight(runs[0]), w1 = weight(runs[1]), w2 = weight(runs[2]);
  auto fraction = [](long double v) { return v - std::floor(v); };
  std::vector<std::pair<long double, int>> firsts;
  for (int x0 = -16000; x0 <= 16000; ++x0) firsts.push_back({fraction(w0 * x0), x0});
  std::sort(firsts.begin(), firsts.end());
  long double best = 1;
  int chosen[3] = {0, 0, 0};
  for (int x2 = 0; x2 < 32; ++x2)
    for (int x1 = -16000; x1 <= 16000; ++x1) {
      const long double rest = w1 * x1 + w2 * x2;
      const long double want = fraction(0.5L - rest);
      auto near = std::lower_bound(firsts.begin(), firsts.end(), std::make_pair(want, INT32_MIN));
      for (auto it : {near, near == firsts.begin() ? firsts.end() - 1 : near - 1}) {
        if (it == firsts.end()) it = firsts.begin();
        const long double sum = w0 * it->second + rest;
        const long double off = std::fabs(sum - std::floor(sum) - 0.5L);
        if (off < best) {
          best = off;
          chosen[0] = it->second, chosen[1] = x1, chosen[2] = x2;
        }
      }
    }
  ASSERT_LT(best, 1e-10L);

  for (int k = 0; k < 3; ++k) values[size_t(context / 2 + 24 + runs[k])] = chosen[k];
  const auto silent = convertBothWays(words(std::vector<int>(values.size(), 0)), {}, in, out, context);
  const auto nearHalf = convertBothWays(words(values), {}, in, out, context);
  EXPECT_EQ(nearHalf.fast, nearHalf.exact);
  EXPECT_EQ(nearHalf.stats.exactPoints, silent.stats.exactPoints + 1) << double(best);
}
