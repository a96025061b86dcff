/*
 * Checks how ticks become milliseconds, and which notes share a block, by reading the finished LST
 * text. Each test builds tracks, writes the PRG files its notes need and calls convert, which runs
 * reading, merging, time conversion and writing in that order. Expected times follow from the
 * tempo in microseconds per quarter note divided by the division: 500000 and 96 give 500 ms for 96
 * ticks.
 */
#include "tests/scorecut/scorecutfixture.h"

namespace {

using Fixtures::MidiTrack;
using ScorecutTest::crlf;

class Timing : public ScorecutTest::ScratchFolder {};

// The note-on time in milliseconds of a note at `tick` in the last track.
std::string noteOnTime(const std::string& lst) {
  // For a text without " ON ", such as "error 13", both searches end so that the whole text is
  // returned and appears in the failure message.
  size_t on = lst.find(" ON ");
  size_t start = lst.rfind('\n', on) + 1;
  return lst.substr(start, on - start);
}

TEST_F(Timing, TempoMapAndSmpte) {
  writePrg("0");
  auto noteAt = [](int64_t tick) {
    MidiTrack t;
    t.event(uint32_t(tick), {0x90, 60, 100}).event(1, {0x80, 60, 0}).end();
    return t;
  };
  // Takes absolute ticks and stores the distance from the previous change. The ticks must not
  // descend, since the unsigned subtraction would wrap.
  auto tempos = [](std::vector<std::pair<uint32_t, uint32_t>> changes) {
    MidiTrack t;
    uint32_t at = 0;
    for (auto [tick, tempo] : changes) {
      t.tempo(tick - at, tempo);
      at = tick;
    }
    return t.end();
  };
  // A division with its top bit set is SMPTE time: the high byte is the negative frame rate and
  // the low byte the ticks per frame. 0xE701 is 25 frames of 1 tick, so tick 25 falls on one
  // second.
  const struct {
    uint16_t division;
    std::vector<MidiTrack> tracks;
    const char* ms;
  } cases[] = {
      {96, {noteAt(96)}, "500"},
      {96, {tempos({{0, 1000000}}), noteAt(96)}, "1000"},
      // The first change's tempo rules the time before it too.
      {96, {tempos({{960, 1000000}}), noteAt(96)}, "1000"},
      {96, {tempos({{0, 500000}, {96, 1000000}}), noteAt(192)}, "1500"},
      // Track 2 places a change between two of track 1.
      {96, {tempos({{0, 500000}, {192, 250000}}), tempos({{96, 1000000}}), noteAt(288)}, "1750"},
      // Each span is rounded on its own: three spans of 0.52 ms make 3 ms, not 2.
      {96, {tempos({{1, 50000}, {2, 50000}, {3, 50000}}), noteAt(3)}, "3"},
      // Halves go to the even neighbour: 2.5 ms and 7.5 ms.
      {128, {tempos({{0, 320000}}), noteAt(1)}, "2"},
      {128, {tempos({{0, 320000}}), noteAt(3)}, "8"},
      // 24 frames of 40 ticks: tick 960 is one second, whatever the tempo.
      {0xE828, {noteAt(960)}, "1000"},
      {0xE828, {tempos({{0, 1000000}}), noteAt(960)}, "1000"},
      {0xE701, {noteAt(25)}, "1000"},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(noteOnTime(convert(1, cases[i].division, cases[i].tracks)), cases[i].ms)
        << "case " << i;
}

TEST_F(Timing, OfEqualTicksTheChangeReadFirstRules) {
  writePrg("0");
  MidiTrack t;
  // The second tempo would put the note at 250 ms.
  t.tempo(0, 1000000).tempo(0, 250000).event(96, {0x90, 60, 100}).event(96, {0x80, 60, 0});
  EXPECT_EQ(noteOnTime(convert(1, 96, {t.end()})), "1000");
}

TEST_F(Timing, SongWithoutNotes) {
  MidiTrack t;
  // The track runs to tick 1056, or 4400 ms at this tempo, yet the total stays 0 because only
  // notes count. No PRG file is needed either.
  t.tempo(0, 400000).event(960, {0xB0, 7, 1}).end(96);
  EXPECT_EQ(convert(0, 96, {t}), crlf({"0"}));
}

TEST_F(Timing, OverlappingNotesOfTwoTracksInOneGroup) {
  writePrg("0");
  const std::string head = "PIANO 48" + ScorecutTest::plainValues + " ";
  MidiTrack tempo, first, second;
  tempo.tempo(0, 500000).tempo(192, 1000000).end();
  first.event(192, {0x90, 60, 100}).event(192, {0x80, 60, 0}).end();
  second.event(96, {0x90, 60, 90}).event(192, {0x80, 60, 0}).end();
  // Tick 192 is at 1000 ms, and from there 96 ticks take 1000 ms, so tick 288 is at 2000 and tick
  // 384 at 3000. Notes of one key stay in track order, which lets the times step back from 3000 to
  // 500.
  EXPECT_EQ(convert(1, 96, {tempo, first, second}),
            crlf({"3000", "{", head, "[", "60", "1000 ON 100", "3000 OFF 0", "500 ON 90",
                  "2000 OFF 0", "]", "}"}));
}

TEST_F(Timing, MergingKeepsEachNotesPitch) {
  writePrg("0", "PIANO", "c4");
  writePrg("1", "PIANO", "c5");
  writePrg("2", "ORGAN", "c4");
  MidiTrack t;
  // Channel 1 plays key 60 on a base of 60, which is the sample's own pitch. Merged into the PIANO
  // block with base 48 it becomes key 48, beside the note of channel 0. ORGAN is another sample
  // and keeps its own block.
  t.event(0, {0xC1, 1}).event(0, {0xC2, 2});
  t.event(0, {0x90, 48, 100}).event(0, {0x91, 60, 90}).event(0, {0x90, 60, 80});
  t.event(0, {0x92, 50, 70}).event(96, {0x80, 48, 0}).event(0, {0x80, 60, 0});
  t.event(0, {0x81, 60, 0}).event(0, {0x82, 50, 0}).end();
  const std::string piano = "PIANO 48" + ScorecutTest::plainValues + " ";
  const std::string organ = "ORGAN 48" + ScorecutTest::plainValues + " ";
  EXPECT_EQ(convert(1, 96, {t}),
            crlf({"500", "{", piano, "[", "48", "0 ON 100", "500 OFF 0", "0 ON 90", "500 OFF 0",
                  "]", "[", "60", "0 ON 80", "500 OFF 0", "]", "}", "{", organ, "[", "50",
                  "0 ON 70", "500 OFF 0", "]", "}"}));
}

TEST_F(Timing, LstFileThatCannotBeCreated) {
  writePrg("0");
  // The rest of the song is valid, so error 41 can only come from creating the file in a folder
  // that does not exist.
  Scorecut::settings.lstDir = Scorecut::settings.lstDir + "NOWHERE\\";
  MidiTrack t;
  t.event(0, {0x90, 60, 100}).end(10);
  EXPECT_EQ(convert(1, 96, {t}), "error 41");
}

}  // namespace
