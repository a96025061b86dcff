// Damaged MIDI and PRG files: whatever their bytes, the conversion ends with a
// result or an error state.
#include <random>

#include "scorecut/keytable.h"
#include "tests/scorecut/scorecutfixture.h"
#include "voxed/prg/prgreader.h"

namespace {

using Fixtures::MidiTrack;

class DamagedFiles : public ScorecutTest::ScratchFolder {};

TEST_F(DamagedFiles, MidiBytesChangedAtRandom) {
  writePrg("0");
  writePrg("5");
  MidiTrack conductor, notes;
  conductor.tempo(0, 500000).event(0, {0xFF, 0x01, 0x02, 'h', 'i'}).tempo(96, 300000).end(96);
  // The first argument is the delta time in ticks, the list the raw event bytes. Together the
  // events cover program, controller, note, bend, system exclusive and key pressure, so damage can
  // hit each of those paths.
  notes.event(0, {0xC0, 5}).event(0, {0xB0, 7, 90}).event(0, {0x90, 60, 100});
  notes.event(10, {0xE0, 1, 0x41}).event(10, {0xF0, 0x02, 0x01, 0xF7}).event(10, {0xA0, 60, 5});
  // The final {64, 0} has no status byte: it runs on under the 0x80 before it and releases key 64.
  notes.event(10, {0x90, 64, 90}).event(20, {0x80, 60, 0}).event(20, {64, 0}).end();
  const std::vector<uint8_t> good = Fixtures::midiFile(1, 96, {conductor, notes, notes});
  // A fixed seed gives the same files on each run, so a failing round can be repeated.
  std::mt19937 random(4);
  int converted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = good;
    const int changes = 1 + int(random() % 4);
    for (int c = 0; c < changes; ++c) bytes[random() % bytes.size()] = uint8_t(random());
    // Every seventh round also cuts the file. The remainder lies between 0 and size - 1, so even
    // an empty file can come up.
    if (round % 7 == 0) bytes.resize(random() % bytes.size());
    const std::string result = convert(bytes);
    if (result.rfind("error ", 0) != 0) ++converted;
  }
  // If each damaged file were refused, the rounds would exercise only the error paths; at least
  // one has to get through to a result.
  EXPECT_GT(converted, 0);
}

TEST(DamagedPrgLines, EveryLineEndsWithAStateOrValues) {
  const std::string good =
      "c3-b4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1 16 2 44100";
  // These characters occur in keys and numbers, so many changed lines stay close to valid and
  // reach the later fields instead of failing at the first.
  const std::string alphabet = " -#.e0123456789cC#dgab";
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    std::string line = good;
    const int changes = 1 + int(random() % 3);
    for (int c = 0; c < changes; ++c)
      line[random() % line.size()] = alphabet[random() % alphabet.size()];
    if (round % 5 == 0) line.resize(random() % line.size());
    Scorecut::SampleParams p;
    const int state = Scorecut::readPrgLine(line, p);
    // -1 marks an empty or comment line, 0 a line with usable values, and a positive state the
    // error.
    EXPECT_TRUE(state == -1 || (state >= 0 && state <= 40)) << line;
    if (state == 0) {
      EXPECT_LE(p.lowKey, p.highKey) << line;
    }
    SampleNode n;
    const int code = PrgReader::parseSampleLine(line, n);
    EXPECT_TRUE(code >= 0 && code <= 104) << line;
    // Values are checked only on success, as a refused line may leave the node half filled.
    if (code == 0) {
      EXPECT_LE(n.lowKey, n.highKey) << line;
      EXPECT_LE(n.highKey, 127) << line;
    }
  }
}

}  // namespace
