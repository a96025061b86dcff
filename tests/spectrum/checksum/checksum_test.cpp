// Specgrab, Specback and Spec386 must keep their output to the byte: every DFT and
// WAV file these runs write is compared with the checksum recorded from a trusted
// build.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/spectrum/support/suitetree.h"

using namespace SpectrumTests;

namespace {

std::string sha256(const std::string& path) {
  std::FILE* p = popen(("sha256sum '" + path + "'").c_str(), "r");
  if (!p) return "";
  char digest[65] = {};
  const size_t got = std::fread(digest, 1, 64, p);
  pclose(p);
  return std::string(digest, got);
}

// A deterministic sound: a full-scale triangle of its own period in each
// channel (so the output clips where the interpolated spectrum overshoots),
// a second, fainter triangle and a little pseudo-random noise.
std::vector<int> testSound(int frames, int channels, int bits) {
  const int full = bits == 8 ? 127 : 32767;
  uint32_t seed = 12345;
  auto triangle = [](int i, int period) {
    const int p = i % period;
    return p < period / 2 ? 4 * p - period : 3 * period - 4 * p;  // -period .. period
  };
  std::vector<int> v;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      seed = seed * 1103515245u + 12345u;
      const int noise = int((seed >> 16) % 201) - 100;  // -100 .. 100
      const int a = triangle(i, c == 0 ? 64 : 90) * (full / 2) / (c == 0 ? 64 : 90);
      const int b = triangle(i, c == 0 ? 7 : 11) * (full / 4) / (c == 0 ? 7 : 11);
      int x = a + b + (bits == 8 ? noise / 20 : noise * 20);
      x = x > full ? full : x < -full - 1 ? -full - 1 : x;
      v.push_back(x);
    }
  }
  return v;
}

struct Sound {
  const char* name;
  int channels, bits, frames;
  int cutFrames;  // frames missing from the file although its data size counts them
};

// One run of each program: the sound, the "/R" value, and the checksums of the
// DFT file and of the WAV files that Specback and Spec386 make from it.
struct Expected {
  std::string sound, resolution, dft, wav, wav386;
};

// checksums.txt: one run a line, "sound resolution dft wav wav386", the last
// three checksums.
std::vector<Expected> recordedChecksums() {
  std::ifstream in(CHECKSUM_FILE);
  std::vector<Expected> runs;
  Expected e;
  while (in >> e.sound >> e.resolution >> e.dft >> e.wav >> e.wav386) runs.push_back(e);
  return runs;
}

}  // namespace

TEST(SpectrumChecksums, DftAndWavBytesStayTheSame) {
  const Sound sounds[] = {
      {"M16", 1, 16, 12000, 0},  // N = 16384: the transform moves the windows
      {"S16", 2, 16, 5000, 0},   // N = 8192
      {"M8", 1, 8, 5001, 0},     // an odd 8-bit length: the pad byte
      {"S8", 2, 8, 3000, 0},     // N = 4096
      {"SMALL", 1, 16, 1000, 0}, // N = 1024: the windows hold everything
      {"ONE", 2, 8, 1, 0},       // N = 2
      {"CUT", 2, 16, 6000, 1500},  // the data ends before its size field says
      {"BIG", 2, 16, 40000, 0},    // N = 65536: the transform is shared out among threads
  };
  const std::vector<Expected> expected = recordedChecksums();
  ASSERT_FALSE(expected.empty());
  SuiteTree t;
  for (const Sound& s : sounds) {
    auto values = testSound(s.frames, s.channels, s.bits);
    const std::vector<uint8_t> data = encodeValues(values, s.bits);
    auto wav = wavFile(s.channels, 22050, s.bits, data);
    wav.resize(wav.size() - size_t(s.cutFrames * s.channels * s.bits / 8));
    t.writeFile(std::string("WAV/") + s.name + ".WAV", wav);
  }
  for (size_t run = 0; run < expected.size(); ++run) {
    const Expected& e = expected[run];
    const std::string dft = "RUN" + std::to_string(run);
    ASSERT_EQ(t.run("SPECGRAB.EXE", {"/Q", "/R", e.resolution, e.sound, dft}).exitCode, 0);
    ASSERT_EQ(t.run("SPECBACK.EXE", {"/Q", dft}).exitCode, 0);
    ASSERT_EQ(t.run("SPEC386.EXE", {"/Q", dft, dft + "X"}).exitCode, 0);
    const std::string dftSum = sha256(t.path("DFT/" + dft + ".DFT"));
    const std::string wavSum = sha256(t.path("WAV/" + dft + ".WAV"));
    const std::string wav386Sum = sha256(t.path("WAV/" + dft + "X.WAV"));
    EXPECT_TRUE(dftSum == e.dft && wavSum == e.wav && wav386Sum == e.wav386)
        << "now: " << e.sound << " " << e.resolution << " " << dftSum << " " << wavSum << " "
        << wav386Sum;
  }
}

// A run that lacks XMS fails as before and leaves the empty file of the test-create.
TEST(SpectrumChecksums, TooLittleXmsStopsBeforeTheConversion) {
  SuiteTree t;
  t.writeFile("WAV/IN.WAV", wavFile(1, 22050, 16, encodeValues(testSound(12000, 1, 16), 16)));
  ASSERT_EQ(t.run("SPECGRAB.EXE", {"/Q", "IN"}).exitCode, 0);
  for (const char* xms : {"off", "192", "4000,192"}) {
    EXPECT_EQ(t.run("SPECGRAB.EXE", {"/Q", "IN", "OUT"}, {{"QL_XMS", xms}}).exitCode, 1) << xms;
    EXPECT_EQ(t.readFile("DFT/OUT.DFT").size(), 0u) << xms;
    EXPECT_EQ(t.run("SPECBACK.EXE", {"/Q", "IN", "OUT"}, {{"QL_XMS", xms}}).exitCode, 1) << xms;
    EXPECT_EQ(t.readFile("WAV/OUT.WAV").size(), 0u) << xms;
  }
  EXPECT_EQ(t.run("SPECBACK.EXE", {"/Q", "IN", "OUT"}, {{"QL_XMS", "193"}}).exitCode, 0);
}
