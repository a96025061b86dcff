#include "tests/scorecut/scorecutfixture.h"

namespace {

using Fixtures::MidiTrack;
using ScorecutTest::crlf;

class MidiReading : public ScorecutTest::ScratchFolder {};

// One note on c4 from tick 0 to 96: with division 96 it lasts 500 ms.
MidiTrack oneNote() {
  MidiTrack t;
  t.event(0, {0x90, 60, 100}).event(96, {0x80, 60, 0}).end();
  return t;
}

std::vector<uint8_t> withHeader(std::vector<uint8_t> header, const std::vector<uint8_t>& rest) {
  header.insert(header.end(), rest.begin(), rest.end());
  return header;
}

const std::string oneNoteLst = crlf({"500", "{", "PIANO 48" + ScorecutTest::plainValues + " ",
                                     "[", "60", "0 ON 100", "500 OFF 0", "]", "}"});

TEST_F(MidiReading, HeaderAndChunkChecks) {
  writePrg("0");
  const std::vector<uint8_t> track = Fixtures::midiFile(0, 96, {oneNote()});
  const std::vector<uint8_t> trackChunk(track.begin() + 14, track.end());
  auto header = [](std::vector<uint8_t> fields) {
    return withHeader({'M', 'T', 'h', 'd', 0, 0, 0, 6}, fields);
  };
  const std::pair<std::vector<uint8_t>, std::string> cases[] = {
      {withHeader(header({0, 0, 0, 1, 0, 96}), trackChunk), oneNoteLst},
      {withHeader(header({0, 1, 0, 1, 0, 96}), trackChunk), oneNoteLst},
      {std::vector<uint8_t>(track.begin(), track.begin() + 13), "error 12"},
      {withHeader({'M', 'T', 'h', 'x', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, trackChunk), "error 13"},
      {withHeader({'M', 'T', 'h', 'd', 0, 0, 0, 7, 0, 0, 0, 1, 0, 96}, trackChunk), "error 13"},
      {withHeader(header({0, 2, 0, 1, 0, 96}), trackChunk), "error 13"},
      {withHeader(header({1, 1, 0, 1, 0, 96}), trackChunk), "error 13"},
      {withHeader(header({0, 0, 0, 2, 0, 96}), trackChunk), "error 13"},
      {withHeader(header({0, 0, 1, 1, 0, 96}), trackChunk), "error 13"},
      // No time base: a division of 0, or SMPTE frames of 0 ticks.
      {withHeader(header({0, 1, 0, 1, 0, 0}), trackChunk), "error 13"},
      {withHeader(header({0, 1, 0, 1, 0xE8, 0}), trackChunk), "error 13"},
      // Fewer tracks than the header counts, or a count of 0: the file ends.
      {withHeader(header({0, 1, 0, 2, 0, 96}), trackChunk), "error 12"},
      {withHeader(header({0, 1, 0, 0, 0, 96}), trackChunk), "error 12"},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(convert(cases[i].first), cases[i].second) << "case " << i;
}

TEST_F(MidiReading, DamagedTracks) {
  writePrg("0");
  std::vector<uint8_t> good = Fixtures::midiFile(1, 96, {oneNote()});
  auto patched = [&](size_t offset, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> f = good;
    for (size_t i = 0; i < bytes.size(); ++i) f[offset + i] = bytes[i];
    return f;
  };
  MidiTrack cutDelta;
  cutDelta.event(0, {0x90, 60, 100});
  cutDelta.bytes.push_back(0x81);
  MidiTrack cutMeta;
  cutMeta.bytes = {0x00, 0xFF, 0x01, 0x85};
  MidiTrack common;
  common.event(0, {0xF1, 0x00});
  MidiTrack realTime;
  realTime.event(0, {0x90, 60, 100}).event(10, {0xF8}).event(10, {0x80, 60, 0});
  MidiTrack sysex;
  sysex.event(0, {0xF0, 0x03, 1, 2, 3}).event(0, {0xF7, 0x00}).event(0, {0xFE});
  const std::vector<uint8_t> note = oneNote().bytes;
  sysex.bytes.insert(sysex.bytes.end(), note.begin(), note.end());
  std::vector<uint8_t> trailing = Fixtures::midiFile(1, 96, {oneNote(), oneNote()});
  trailing[14 + 7] += 1;  // the first chunk holds one byte more than it reads up to its end
  trailing.insert(trailing.begin() + 14 + 8 + long(oneNote().bytes.size()), 0);

  const std::pair<std::vector<uint8_t>, std::string> cases[] = {
      {good, oneNoteLst},
      {Fixtures::midiFile(1, 96, {sysex}), oneNoteLst},
      {patched(14, {'M', 'T', 'r', 'x'}), "error 13"},
      {patched(18, {0, 0, 0, 100}), "error 12"},   // the track runs past the file
      {patched(18, {0xFF, 0xFF, 0xFF, 0xFF}), "error 12"},
      {std::vector<uint8_t>(good.begin(), good.end() - 4), "error 12"},
      // A variable-length number must end inside its track.
      {Fixtures::midiFile(1, 96, {cutDelta, oneNote()}), "error 12"},
      {Fixtures::midiFile(1, 96, {cutMeta, oneNote()}), "error 12"},
      {Fixtures::midiFile(1, 96, {common}), "error 14"},
      {Fixtures::midiFile(1, 96, {realTime}), "error 14"},
      {trailing, "error 13"},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(convert(cases[i].first), cases[i].second) << "case " << i;
}

TEST_F(MidiReading, VariableLengthNumbersOfAnyLength) {
  writePrg("0");
  const std::string halfNote = crlf({"250", "{", "PIANO 48" + ScorecutTest::plainValues + " ",
                                     "[", "60", "0 ON 100", "250 OFF 0", "]", "}"});
  // The delta before the note-off, as stored; each form is 48 ticks (250 ms).
  const std::vector<uint8_t> deltas[] = {
      {0x30},
      {0x80, 0x80, 0x80, 0x80, 0x30},
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x30},
      // Only the low 32 bits of the value count.
      {0x90, 0x80, 0x80, 0x80, 0x80, 0x30},
  };
  for (size_t i = 0; i < std::size(deltas); ++i) {
    MidiTrack t;
    t.event(0, {0x90, 60, 100});
    t.bytes.insert(t.bytes.end(), deltas[i].begin(), deltas[i].end());
    t.bytes.insert(t.bytes.end(), {0x80, 60, 0});
    t.end();
    EXPECT_EQ(convert(1, 96, {t}), halfNote) << "case " << i;
  }
  // A long length of a meta event is read the same way.
  MidiTrack text;
  text.bytes = {0x00, 0xFF, 0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02, 'h', 'i'};
  const std::vector<uint8_t> note = oneNote().bytes;
  text.bytes.insert(text.bytes.end(), note.begin(), note.end());
  EXPECT_EQ(convert(1, 96, {text}), oneNoteLst);
  // A number still open where the file ends.
  std::vector<uint8_t> cut = Fixtures::midiFile(1, 96, {MidiTrack()});
  const size_t chunk = 14;
  cut.resize(chunk + 8);
  cut[chunk + 7] = 20;
  cut.insert(cut.end(), 10, 0x80);
  EXPECT_EQ(convert(cut), "error 12");
}

TEST_F(MidiReading, KeyBytesAboveTheMidiRangeAreSkipped) {
  // No PRG file exists: a played key would need one.
  MidiTrack t;
  t.event(0, {0x90, 0x90, 0x40}).event(10, {0x80, 0x90, 0}).event(0, {0xA0, 0xC8, 1}).end(86);
  EXPECT_EQ(convert(1, 96, {t}), crlf({"0"}));
}

TEST_F(MidiReading, NotesAndTheirEnds) {
  writePrg("0");
  const std::string head = "PIANO 48" + ScorecutTest::plainValues + " ";
  // Velocity 0 ends a note with release 64; a struck-again note is cut with 127.
  MidiTrack repeat;
  repeat.event(0, {0x90, 60, 100}).event(48, {60, 0}).event(0, {60, 90}).event(48, {60, 80});
  repeat.event(48, {0x80, 60, 20}).end();
  EXPECT_EQ(convert(1, 96, {repeat}),
            crlf({"750", "{", head, "[", "60", "0 ON 100", "250 OFF 64", "250 ON 90",
                  "500 OFF 127", "500 ON 80", "750 OFF 20", "]", "}"}));
  // Without a note-off the note ends at the end of the track, or where its bytes end.
  MidiTrack open;
  open.event(0, {0x90, 60, 100}).end(96);
  MidiTrack noEnd;
  noEnd.event(0, {0x90, 62, 100}).event(192, {0xB0, 64, 127});
  EXPECT_EQ(convert(1, 96, {open, noEnd}),
            crlf({"1000", "{", head, "[", "60", "0 ON 100", "500 OFF 64", "]", "[", "62",
                  "0 ON 100", "1000 OFF 64", "]", "}"}));
}

TEST_F(MidiReading, ControllersPressureAndBend) {
  writePrg("0");
  const std::string head = "PIANO 48" + ScorecutTest::plainValues + " ";
  MidiTrack t;
  t.event(0, {0xB0, 7, 64}).event(0, {0xB0, 10, 64}).event(0, {0xB0, 11, 0});  // defaults
  t.event(0, {0xB0, 1, 5}).event(0, {0xE0, 0, 0x40}).event(0, {0xB0, 7, 100});
  t.event(0, {0x90, 60, 100});
  t.event(96, {0xB0, 10, 30}).event(0, {11, 40}).event(0, {1, 0}).event(0, {7, 90});
  t.event(0, {0xB0, 64, 127});          // sustain pedal: not recorded
  t.event(0, {0xB1, 7, 1});             // another channel
  t.event(0, {0xA0, 61, 9});            // pressure of another key
  t.event(0, {0xA0, 60, 10});           // pressure of the note's key
  t.event(0, {0xD0, 11}).event(0, {0xD1, 12});
  t.event(0, {0xC0, 5});                // a program change is passed over
  t.event(0, {0xE0, 0, 0});             // bend down to the bottom
  t.event(96, {0x80, 60, 64}).end();
  EXPECT_EQ(convert(1, 96, {t}),
            crlf({"1000", "{", head, "[", "60", "0 ON 100", "0 VOL 100", "0 MOD 5", "500 PAN 30",
                  "500 EXP 40", "500 MOD 0", "500 VOL 90", "500 PRS 10", "500 PRS 11",
                  "500 BND -8192", "1000 OFF 64", "]", "}"}));
}

TEST_F(MidiReading, TwoChannelsOnOneKeyAndRunningStatusAfterMeta) {
  writePrg("0");
  const std::string head = "PIANO 48" + ScorecutTest::plainValues + " ";
  MidiTrack t;
  // A meta event, then a data byte: running status runs the meta again, so
  // "51 03 0F 42 40" sets 1000000 microseconds per quarter note.
  t.event(0, {0xFF, 0x01, 0x01, 'x'}).event(0, {0x51, 0x03, 0x0F, 0x42, 0x40});
  t.event(0, {0x90, 60, 100}).event(48, {0x91, 60, 70}).event(48, {0x80, 60, 0});
  t.event(48, {0x81, 60, 0}).end();
  EXPECT_EQ(convert(1, 96, {t}),
            crlf({"1500", "{", head, "[", "60", "0 ON 100", "1000 OFF 0", "500 ON 70",
                  "1500 OFF 0", "]", "}"}));
}

TEST_F(MidiReading, MissingSamples) {
  MidiTrack t = oneNote();
  EXPECT_EQ(convert(1, 96, {t}), "error 17");
  writeFile("PRG/0.PRG", "# only a comment\r\n");
  EXPECT_EQ(convert(1, 96, {t}), "error 15");
  writeFile("PRG/0.PRG", "c5 PIANO c4" + ScorecutTest::plainValues + "\r\n");
  EXPECT_EQ(convert(1, 96, {t}), crlf({"500", "{", "PIANO 48" + ScorecutTest::plainValues + " ",
                                       "[", "60", "0 ON 100", "500 OFF 0", "]", "}"}));
  MidiTrack other;
  other.event(0, {0x90, 62, 1}).end(10);
  EXPECT_EQ(convert(1, 96, {other}), "error 15");
  EXPECT_EQ(Scorecut::errorMessage(15), "Note not assigned to.");
}

TEST_F(MidiReading, DrumChannelsAndPrograms) {
  writePrg("0", "PIANO");
  writePrg("D0", "DRUM");
  writePrg("D7", "SNARE");
  writePrg("7", "ORGAN");
  MidiTrack first, second;
  first.event(0, {0x99, 60, 100}).event(96, {0x89, 60, 0}).end();
  second.event(0, {0x99, 60, 100}).event(0, {0xC9, 7}).event(0, {0x99, 62, 100});
  second.event(0, {0xC0, 7}).event(0, {0x90, 64, 100}).event(96, {0xB9, 123, 0}).end();
  Scorecut::settings.drumList = {{2, 10}};
  const std::string lst = convert(1, 96, {first, second});
  const std::string blocks[] = {"PIANO 48", "DRUM 48", "SNARE 48", "ORGAN 48"};
  size_t at = 0;
  for (const std::string& b : blocks) {
    size_t found = lst.find("{\r\n" + b, at);
    EXPECT_NE(found, std::string::npos) << b << " in\n" << lst;
    at = found == std::string::npos ? at : found;
  }
}

}  // namespace
