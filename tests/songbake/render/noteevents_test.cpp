#include <cmath>

#include "renderfixture.h"
#include "songbake/noteevents.h"

using namespace Songbake;

namespace {

void useInstrument(int velocitySens, int baseVolume, int basePanpot) {
  instrument = InstrumentParams();
  instrument.velocitySens = uint8_t(velocitySens);
  instrument.baseVolume = int16_t(baseVolume);
  instrument.basePanpot = uint8_t(basePanpot);
  instrument.bendRange = 12;
}

// A note block whose byte at position p is 1 + p mod 251, so that the output
// shows which positions were played.
std::vector<uint8_t> positionBytes(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(1 + i % 251);
  return b;
}

}  // namespace

TEST_F(RenderTest, GainsFromVelocityVolumeAndPan) {
  useFormat("M");
  useInstrument(100, 200, 64);
  handleEventLine("0 ON 127");
  EXPECT_EQ(note.gainLeft, 0.9921875L);
  useInstrument(100, 1, 64);
  handleEventLine("0 ON 127");
  EXPECT_EQ(note.gainLeft, 127.0L);
  useFormat("");
  useInstrument(100, 200, 64);
  handleEventLine("0 ON 127");
  EXPECT_EQ(note.gainLeft, 0.9921875L * 63 * 64 / 4096);
  EXPECT_EQ(note.gainRight, 0.9921875L * 63 * 64 / 4096);
  handleEventLine("0 PAN 0");  // at the same time: nothing rendered, gains again
  EXPECT_EQ(note.gainRight, 0.0L);
  EXPECT_EQ(note.gainLeft, 64 * 0.9921875L * 127 / 4096);
  EXPECT_EQ(note.notePos, 0);
  EXPECT_EQ(errorCode, 0);
}

TEST_F(RenderTest, BendRatios) {
  useInstrument(100, 200, 64);
  handleEventLine("0 ON 100");
  handleEventLine("0 BND 8191");
  EXPECT_NEAR(double(note.bendRatio), std::pow(2.0, 8191.0 / 8192), 1e-15);
  handleEventLine("0 BND -8192");
  EXPECT_NEAR(double(note.bendRatio), 0.5, 1e-18);
  EXPECT_EQ(note.bend, -8192);
}

TEST_F(RenderTest, EventLineErrorsAndEndedNotes) {
  useInstrument(100, 200, 64);
  const std::pair<const char*, int> cases[] = {
      {"10 on 5", 54}, {"10 ON x", 55}, {"x ON 10", 53}, {"10 NOTE 5", 54}, {"10", 54}};
  for (auto [line, error] : cases) {
    errorCode = 0;
    handleEventLine(line);
    EXPECT_EQ(errorCode, error) << line;
  }
  errorCode = 0;
  note.ended = true;
  handleEventLine("20 PRS x");
  handleEventLine("20 OFF 3");
  EXPECT_EQ(errorCode, 0);
  EXPECT_TRUE(note.ended);
  handleEventLine("30 ON 70");
  EXPECT_FALSE(note.ended);
  EXPECT_EQ(note.velocity, 70);
  EXPECT_EQ(note.lastTime, 30);
}

TEST_F(RenderTest, SpanRunsThroughTheLoopAsOftenAsItNeeds) {
  useFormat("M8");
  useInstrument(64, 64, 64);
  const std::vector<uint8_t> bytes = positionBytes(10000);
  useNoteBlock(bytes);
  useOutputFile(1);
  handleEventLine("0 ON 64");  // gain 1
  notePositions.noteLoopStart = 1000;
  notePositions.noteLoopEnd = 3000;
  notePositions.noteReleaseEnd = 10000;
  note.notePos = 2500;
  note.outOffset = 44;
  renderSpan(7000);
  std::vector<uint8_t> expected(bytes.begin() + 2500, bytes.begin() + 3000);
  for (int k = 0; k < 3; ++k) expected.insert(expected.end(), bytes.begin() + 1000, bytes.begin() + 3000);
  expected.insert(expected.end(), bytes.begin() + 1000, bytes.begin() + 1500);
  EXPECT_EQ(outputBytes(0, 7001), [&] { auto e = expected; e.push_back(128); return e; }());
  EXPECT_EQ(note.notePos, 1500);
}

// A loop whose two ends met in the note block cannot be looped: played through.
TEST_F(RenderTest, LoopOfNoLengthIsPlayedThrough) {
  useFormat("M8");
  useInstrument(64, 64, 64);
  const std::vector<uint8_t> bytes = positionBytes(4000);
  useNoteBlock(bytes);
  useOutputFile(1);
  handleEventLine("0 ON 64");
  notePositions.noteLoopStart = notePositions.noteLoopEnd = 1000;
  notePositions.noteReleaseEnd = 4000;
  note.outOffset = 44;
  renderSpan(3000);
  EXPECT_EQ(outputBytes(0, 3000), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3000));
}

TEST_F(RenderTest, NoteOffPlaysTheReleaseShortenedByItsVelocity) {
  useFormat("M8");
  const std::vector<uint8_t> bytes = std::vector<uint8_t>(20000, 255);
  for (int releaseVelocity : {0, 127}) {
    useInstrument(64, 64, 64);
    instrument.releaseSens = 100;
    useNoteBlock(bytes);
    useOutputFile(1);
    notePositions = NotePositions();
    notePositions.noteSustainEnd = 10000;
    notePositions.noteReleaseEnd = 19999;
    handleEventLine("0 ON 64");
    handleEventLine("100 OFF " + std::to_string(releaseVelocity));
    const std::vector<uint8_t> out = outputBytes(0, 20000);
    EXPECT_EQ(out[4409], 255);  // 100 ms at 44.1 bytes a millisecond
    if (releaseVelocity == 0) {
      EXPECT_EQ(out[4410], 255);  // the release starts at full level
      EXPECT_EQ(out[4410 + 5000], 128 + 64);
      EXPECT_EQ(out[4410 + 9999], 128);
      EXPECT_EQ(note.notePos, 4410 + 10000);
    } else {
      EXPECT_EQ(out[4410], 128);  // no release at all
      EXPECT_EQ(note.notePos, 4410);
    }
    discardOutputFile();
    freeHeldXmsBlocks();
  }
}

TEST_F(RenderTest, GroupWithoutNoteOnRendersSilence) {
  useFormat("M8");
  useInstrument(64, 64, 64);
  useNoteBlock(std::vector<uint8_t>(10000, 255));
  notePositions.noteReleaseEnd = 10000;
  useOutputFile(1);
  handleEventLine("0 ON 64");
  resetNoteState();  // a new group
  handleEventLine("100 PRS 64");
  handleEventLine("200 OFF 0");
  EXPECT_EQ(errorCode, 0);
  EXPECT_EQ(outputBytes(0, 20000), std::vector<uint8_t>(20000, 128));
}

// A note in its loop plays every byte of its span, so the room for the whole
// span is known before anything is mixed: a span one byte too long for the
// disk is refused with the file as it was.
TEST_F(RenderTest, LoopedSpanIsRefusedBeforeTheFileGrows) {
  useFormat("M8");
  useInstrument(64, 64, 64);
  setenv("QL_DISKFREE", std::to_string(4 * recordSize).c_str(), 1);
  struct Case { const char* on; const char* until; int64_t records; };
  const Case cases[] = {
      {"0 ON 64", "3714 PRS 64", 5},  // 163787 bytes after the header: the fifth record's end
      {"0 ON 64", "3715 PRS 64", 0},  // 163832 bytes
      {"0 ON 64", "2147483647 OFF 0", 0},
      {"-2147483648 ON 64", "50 OFF 0", 0},
  };
  for (const Case& c : cases) {
    useNoteBlock(positionBytes(3000));
    notePositions = NotePositions();
    notePositions.noteLoopStart = 100;
    notePositions.noteLoopEnd = 1100;
    notePositions.noteSustainEnd = 1500;
    notePositions.noteReleaseEnd = 2000;
    useOutputFile(1);
    handleEventLine(c.on);
    if (c.records > 0) {
      handleEventLine(c.until);
      EXPECT_EQ(errorCode, 0);
      EXPECT_EQ(recordCount(), c.records) << c.until;
    } else {
      EXPECT_ANY_THROW(handleEventLine(c.until)) << c.until;
      EXPECT_EQ(recordCount(), 1) << c.until;
    }
    discardOutputFile();
    freeHeldXmsBlocks();
  }
  unsetenv("QL_DISKFREE");
}

// Over a span of billions of cycles: a loop shorter than a frame mixes nothing
// after its first pass, a note that ends inside its loop nothing after its
// end; neither walks the cycles that are left.
TEST_F(RenderTest, HugeSpansOverLoopsThatMixNothingEndAtOnce) {
  useFormat("");
  useInstrument(64, 64, 64);
  struct Case { int32_t loopStart, loopEnd; bool ends; };
  const Case cases[] = {{100, 101, false}, {100, 3000, true}};
  for (const Case& c : cases) {
    useNoteBlock(positionBytes(4000));
    notePositions = NotePositions();
    notePositions.noteLoopStart = c.loopStart;
    notePositions.noteLoopEnd = c.loopEnd;
    notePositions.noteSustainEnd = 1500;
    notePositions.noteReleaseEnd = 2000;
    useOutputFile(1);
    handleEventLine("0 ON 64");
    handleEventLine("2147483647 PRS 64");
    EXPECT_EQ(errorCode, 0);
    EXPECT_EQ(note.ended, c.ends) << c.loopEnd;
    EXPECT_EQ(note.notePos, c.loopStart) << c.loopEnd;
    EXPECT_EQ(recordCount(), 1) << c.loopEnd;
    discardOutputFile();
    freeHeldXmsBlocks();
  }
}
