// Songbake run from a copy of the assembled suite tree on a song of several
// instruments, keys, loops, bends, vibrato and releases, at every output format.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "songbake/wavheader.h"
#include "tools/lst/lstwriter.h"
#include "tools/wav/wavwriter.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Each test works in a private copy of the suite tree, so the samples, lists and rendered songs it
// writes cannot reach the tree itself or another test.
class SongbakeRender : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tree = std::getenv("QL_TREE");
    // Left unset, the variable ends SetUp here with a fatal failure and the test body does not
    // run.
    ASSERT_NE(tree, nullptr);
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/songbake-e2e-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::copy(tree, root_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs SONGBAKE.EXE with the arguments from the tree's root; the exit code.
  int songbake(const std::string& args) {
    // The directory change holds only in the shell that system starts, so the tests still reach
    // their files through root_.
    std::string cmd = "cd '" + root_.string() + "' && ./EXE/SONGBAKE.EXE /Q " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // A run killed by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root_;
};

// Adds a quieter tone at three times the pitch and fades the sum evenly from full to half level.
// Even where both peaks meet, 20000 + 6000 = 26000 stays within 16 bits.
std::vector<int16_t> decayingTone(int channels, uint32_t rate, double hz, uint32_t frames) {
  std::vector<int16_t> tone = Fixtures::sineTone(channels, rate, hz, frames, 20000);
  std::vector<int16_t> over = Fixtures::sineTone(channels, rate, hz * 3, frames, 6000);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = int16_t((tone[i] + over[i]) * (1.0 - 0.5 * double(i) / double(tone.size())));
  return tone;
}

// The three samples differ in rate, width or channels, so at any output format at least two of
// them need converting.
void writeSong(const fs::path& root) {
  ASSERT_TRUE(Fixtures::writeWav((root / "WAV/PIANO.WAV").string(), 1, 44100, 16,
                                 decayingTone(1, 44100, 261.6, 66150)));
  ASSERT_TRUE(Fixtures::writeWav((root / "WAV/PAD.WAV").string(), 2, 22050, 8,
                                 decayingTone(2, 22050, 130.8, 22050)));
  ASSERT_TRUE(Fixtures::writeWav((root / "WAV/BASS.WAV").string(), 2, 11025, 16,
                                 decayingTone(2, 11025, 65.4, 11025)));
  Fixtures::LstInstrument piano;
  piano.sampleName = "PIANO";
  piano.baseKey = 60;
  piano.baseVolume = 120;
  piano.velocitySens = 80;
  piano.releaseSens = 50;
  piano.modSens = 60;
  piano.modRate = 6;
  piano.attackFactor = 0;
  piano.releaseFactor = 0;
  piano.attackEnd = 2000;
  piano.decayEnd = 8000;
  piano.sustainEnd = 60000;
  piano.loopStart = 20000;
  piano.loopEnd = 39999;
  // Starts as a copy of the piano, so volume, modulation and factors not set below follow any
  // change made there.
  Fixtures::LstInstrument pad = piano;
  pad.sampleName = "PAD";
  pad.baseKey = 48;
  pad.basePanpot = 30;
  pad.pressureSens = 40;
  pad.expressionSens = 50;
  pad.attackEnd = 1000;
  pad.decayEnd = 4000;
  pad.sustainEnd = 40000;
  pad.loopStart = 10000;
  pad.loopEnd = 29999;
  Fixtures::LstInstrument bass;
  bass.sampleName = "BASS";
  bass.baseKey = 36;
  bass.bendRange = 12;
  Fixtures::LstWriter lst(3000);
  lst.instrument(piano);
  // Keys 67 and 48 lie 7 above and 12 below the base key 60, so the group played at 60 is the only
  // one here without a pitch shift.
  lst.key(60).event(0, "ON", 100).event(400, "MOD", 80).event(900, "OFF", 40);
  lst.event(1200, "ON", 90).event(1500, "BND", 4096).event(2600, "OFF", 127);
  lst.key(67).event(300, "ON", 70).event(900, "BND", -8192).event(2000, "OFF", 0);
  lst.key(48).event(1000, "ON", 127).event(1000, "VOL", 100).event(2900, "OFF", 64);
  lst.instrument(pad);
  lst.key(43).event(0, "ON", 60).event(500, "PAN", 100).event(900, "PRS", 90);
  lst.event(1200, "EXP", 100).event(2800, "OFF", 20);
  lst.key(55).event(600, "ON", 80).event(1600, "MOD", 40).event(2400, "OFF", 0);
  lst.instrument(bass);
  lst.key(24).event(100, "ON", 110).event(700, "BND", 8191).event(1300, "OFF", 30);
  // The last note off, at 3100, falls after the list's length of 3000.
  lst.key(41).event(1400, "ON", 100).event(2200, "BND", -4000).event(3100, "OFF", 0);
  ASSERT_TRUE(lst.write((root / "LST/SONG.LST").string()));
}

}  // namespace

TEST_F(SongbakeRender, EveryOutputFormatRendersTheSameTwice) {
  writeSong(root_);
  for (const char* rate : {"", " /22K", " /11K"})
    for (const char* bits : {"", " /8B"})
      for (const char* channels : {"", " /M"}) {
        const std::string options = std::string(rate) + bits + channels;
        ASSERT_EQ(songbake("SONG" + options), 0) << options;
        const std::vector<uint8_t> first = readFile(root_ / "SONG/SONG.WAV");
        ASSERT_EQ(songbake("SONG" + options), 0) << options;
        EXPECT_EQ(readFile(root_ / "SONG/SONG.WAV"), first) << options;

        ASSERT_GE(first.size(), 44u);
        const WavHeader::Fields h = WavHeader::decode(first.data());
        // The empty option must be tested first, since rate[3] would read past its end. In " /22K"
        // that index holds the second digit.
        const uint32_t hz = *rate == 0 ? 44100 : rate[3] == '2' ? 22050 : 11025;
        EXPECT_EQ(h.sampleRate, hz) << options;
        EXPECT_EQ(h.bitsPerSample, *bits ? 8 : 16) << options;
        EXPECT_EQ(h.channels, *channels ? 1 : 2) << options;
        // The file is made of whole 32768-byte records, the first including the header, and the
        // data size counts the padding: one record alone would give 32724.
        EXPECT_EQ(first.size() % 32768, 0u) << options;
        EXPECT_EQ(h.dataSize, first.size() - 44) << options;
        // The notes reach past the song's three seconds by their releases.
        EXPECT_GT(first.size() - 44, size_t(3.0 * hz * h.blockAlign)) << options;
        const uint8_t zero = *bits ? 128 : 0;
        size_t sounding = 0;
        // Counts bytes, not samples: a 16-bit sample of 5 is stored as 5, 0 and adds only one.
        for (size_t i = 44; i < first.size(); ++i) sounding += first[i] != zero;
        EXPECT_GT(sounding, (first.size() - 44) / 2) << options;
      }
}

// A sample in the output's own format, played at its base key at gain 1.
TEST_F(SongbakeRender, NoteAtItsBaseKeyReproducesTheSample) {
  const std::vector<int16_t> tone = decayingTone(1, 44100, 440, 30000);
  ASSERT_TRUE(Fixtures::writeWav((root_ / "WAV/TONE.WAV").string(), 1, 44100, 16, tone));
  Fixtures::LstInstrument inst;
  inst.sampleName = "TONE";
  Fixtures::LstWriter lst(1000);
  // The 30000 frames last about 680 ms, so the sample has run out well before the note off at
  // 2000.
  lst.instrument(inst).key(48).event(0, "ON", 64).event(2000, "OFF", 0);
  ASSERT_TRUE(lst.write((root_ / "LST/TONE.LST").string()));
  ASSERT_EQ(songbake("TONE /M"), 0);
  const std::vector<uint8_t> out = readFile(root_ / "SONG/TONE.WAV");
  ASSERT_GE(out.size(), 44 + 2 * tone.size() + 2);
  std::vector<int16_t> played(tone.size() + 1);
  for (size_t i = 0; i < played.size(); ++i)
    played[i] = int16_t(uint16_t(out[44 + 2 * i] | (out[45 + 2 * i] << 8)));
  std::vector<int16_t> expected = tone;
  // One more sample must be silent, which shows that the note stops at the sample's end instead of
  // repeating or reading on.
  expected.push_back(0);
  EXPECT_EQ(played, expected);
}
