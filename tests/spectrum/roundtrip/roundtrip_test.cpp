/*
 * Sends sounds through SPECGRAB into a DFT file and back through both SPECBACK and SPEC386, then
 * compares the samples with the source. The first test uses signals whose bins are whole numbers,
 * so that only the fades and Spec386's truncation may alter a sample; the second uses a noisy mix
 * and measures how the file size and the rms error behave as /R grows. The programs meet only
 * through files in the SuiteTree, so SPECGRAB must have succeeded before the other two run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/spectrum/support/suitetree.h"

using namespace SpectrumTests;
using Bytes = std::vector<uint8_t>;

namespace {

// Samples whose spectrum holds whole numbers only (periods of 2 and 4 samples,
// even amplitudes, a power-of-two length): the DFT file keeps them exactly.
std::vector<int> exactSignal(int n, int a, int b, int c) {
  // a lands in bin N/2 and b and c, halved, in bin N/4, which is why b and c must be even. With
  // 3000, 8000, -12000 the cycle is 11000, -15000, -5000, 9000.
  std::vector<int> x;
  const int cos4[] = {1, 0, -1, 0}, sin4[] = {0, 1, 0, -1};
  for (int i = 0; i < n; ++i) x.push_back(a * (i % 2 ? -1 : 1) + b * cos4[i % 4] + c * sin4[i % 4]);
  return x;
}

std::vector<int> decode(const Bytes& wav, int bits) {
  std::vector<int> v;
  if (bits == 8) {
    // The data begin after the 44-byte header; 8-bit samples are unsigned around 128.
    for (size_t i = 44; i < wav.size(); ++i) v.push_back(int(wav[i]) - 128);
  } else {
    for (int16_t s : samples16(wav)) v.push_back(s);
  }
  return v;
}

// Specback's fade of one channel of n samples: fadeIn = n x 0.002, rounded.
long double fadeFactor(int i, int n) {
  const int fade = int(std::nearbyint(n * 0.002L));
  if (i < fade) return std::pow((long double)i / fade, 2);
  // For n = 1024 the fade is 2: samples 0 and 1 get 0 and 0.25, sample 1022 still gets 1 and 1023
  // gets 0.25. A fade of 0 meets neither condition, so nothing is divided by it.
  if (i > n - fade) return std::pow((long double)(n - i) / fade, 2);
  return 1;
}

}  // namespace

TEST(RoundTrip, AtResolutionZeroTheSoundComesBackExceptForTheFades) {
  SuiteTree t;
  const int n = 1024;
  struct Case {
    int channels, bits;
  };
  for (Case c : {Case{1, 16}, Case{2, 16}, Case{1, 8}, Case{2, 8}}) {
    const auto left = c.bits == 16 ? exactSignal(n, 3000, 8000, -12000) : exactSignal(n, 20, 40, -30);
    const auto right = c.bits == 16 ? exactSignal(n, -500, 0, 2000) : exactSignal(n, 6, -50, 10);
    std::vector<int> in;
    for (int i = 0; i < n; ++i) {
      in.push_back(left[size_t(i)]);
      if (c.channels == 2) in.push_back(right[size_t(i)]);
    }
    const std::string label = std::to_string(c.channels) + "x" + std::to_string(c.bits);
    t.writeFile("WAV/IN.WAV", wavFile(c.channels, 44100, c.bits, encodeValues(in, c.bits)));
    ASSERT_EQ(t.run("SPECGRAB.EXE", {"IN", "/R", "0", "/Q"}).exitCode, 0) << label;
    ASSERT_EQ(t.run("SPECBACK.EXE", {"IN", "BACK", "/Q"}).exitCode, 0) << label;
    ASSERT_EQ(t.run("SPEC386.EXE", {"IN", "B386", "/Q"}).exitCode, 0) << label;
    const Bytes original = t.readFile("WAV/IN.WAV"), back = t.readFile("WAV/BACK.WAV"),
                back386 = t.readFile("WAV/B386.WAV");
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 44), Bytes(original.begin(), original.begin() + 44));
    EXPECT_EQ(Bytes(back386.begin(), back386.begin() + 44), Bytes(original.begin(), original.begin() + 44));
    const auto out = decode(back, c.bits), out386 = decode(back386, c.bits);
    ASSERT_EQ(out.size(), in.size()) << label;
    ASSERT_EQ(out386.size(), in.size()) << label;
    for (size_t k = 0; k < in.size(); ++k) {
      // Both channels of a frame share one fade factor: in stereo, k = 5 belongs to frame 2.
      const int i = int(k) / c.channels;
      EXPECT_EQ(out[k], int(std::nearbyint(in[k] * fadeFactor(i, n)))) << label << " " << k;
      EXPECT_LE(std::abs(out386[k] - out[k]), 1) << label << " " << k;
    }
  }
}

TEST(RoundTrip, HigherResolutionsShrinkTheFileAndStayClose) {
  SuiteTree t;
  const int n = 16384;
  std::vector<int> in;
  uint32_t noise = 1;
  for (int i = 0; i < n; ++i) {
    noise = noise * 1103515245 + 12345;
    // The noise lies between -200 and 200 and the sum stays within 10700 either way, well inside
    // 16 bits.
    const double v = 6000 * std::sin(i * 0.0731) + 3000 * std::sin(i * 0.3127 + 1) +
                     1500 * std::sin(i * 1.234) + double(noise >> 16) / 65536 * 400 - 200;
    in.push_back(int(std::lround(v)));
  }
  t.writeFile("WAV/MIX.WAV", wavFile(1, 22050, 16, encodeValues(in, 16)));
  double signal = 0;
  for (int v : in) signal += double(v) * v;
  signal = std::sqrt(signal / n);

  std::printf("   resolution   DFT bytes   rms error (Specback)   rms error (Spec386)\n");
  size_t lastSize = SIZE_MAX;
  for (int r : {0, 2, 8, 32, 128, 512}) {
    ASSERT_EQ(t.run("SPECGRAB.EXE", {"MIX", "/R", std::to_string(r), "/Q"}).exitCode, 0);
    ASSERT_EQ(t.run("SPECBACK.EXE", {"MIX", "/Q"}).exitCode, 0);
    ASSERT_EQ(t.run("SPEC386.EXE", {"MIX", "M386", "/Q"}).exitCode, 0);
    const size_t size = t.readFile("DFT/MIX.DFT").size();
    const auto out = decode(t.readFile("WAV/MIX.WAV"), 16), out386 = decode(t.readFile("WAV/M386.WAV"), 16);
    ASSERT_EQ(out.size(), in.size());
    double err = 0, err386 = 0;
    const int fade = 33;  // past both programs' fades
    for (int i = fade; i < n - fade; ++i) {
      err += std::pow(out[size_t(i)] - in[size_t(i)], 2);
      err386 += std::pow(out386[size_t(i)] - in[size_t(i)], 2);
    }
    err = std::sqrt(err / (n - 2 * fade));
    err386 = std::sqrt(err386 / (n - 2 * fade));
    std::printf("   %10d   %9zu   %20.2f   %19.2f\n", r, size, err, err386);
    RecordProperty("rmsErrorAtResolution" + std::to_string(r), std::to_string(err));
    EXPECT_LT(size, lastSize) << r;
    // Whole-number bins leave about sqrt(N / 6) of noise at resolution 0.
    if (r == 0) {
      // Rounding the two parts of a bin gives an error variance of 2 / 12, summed over N bins; for
      // 16384 the bound is about 62.7.
      EXPECT_LT(err, 1.2 * std::sqrt(n / 6.0));
    }
    if (r <= 8) {
      EXPECT_LT(err, 0.05 * signal) << r;
    }
    // Rounding and truncation differ by at most one unit per sample, so the two rms errors must
    // stay close together.
    EXPECT_LT(std::abs(err386 - err), 1.0) << r;
    lastSize = size;
  }
}
