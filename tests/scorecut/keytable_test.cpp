/*
 * Checks how a PRG line becomes key range, sample name and playing values, and how the lines of a
 * file fill a table indexed by key. Single lines go through readPrgLine, whole files through
 * readPrgFile or a full conversion. A last test sends one line from the writer through both PRG
 * readers, which must agree on it.
 */
#include "tests/scorecut/scorecutfixture.h"

#include "scorecut/keytable.h"
#include "voxed/prg/prgreader.h"
#include "voxed/prg/prgwriter.h"

namespace {

using Scorecut::readPrgLine;
using Scorecut::SampleParams;
using ScorecutTest::plainValues;

// The 13 values from base volume to release factor, all valid, so that a case can go wrong only in
// the positions appended to it.
const std::string positions = " 100 64 100 100 100 100 2 100 10 1 1 1 1 ";

TEST(ScorecutPrgLine, States) {
  // From 22 on, the state is 22 plus the index of the first bad or missing number: the mod rate
  // has index 8, so 101 there gives 30, and the loop end has index 18, so 40. 18 stands for the
  // key range, 19 and 20 for the name, 21 for the base key. 65636 would wrap to a valid 100 in 16
  // bits and must still be refused, as must 2147483648, one past the 32-bit maximum.
  const std::pair<std::string, int> cases[] = {
      {"", -1},
      {"   # comment", -1},
      {"   ", 18},
      {"c4 PIANO c4" + plainValues, 0},
      {"  c4-c4 PIANO c4" + plainValues, 0},
      {"c5-c4 PIANO c4" + plainValues, 18},
      {"g10 PIANO c4" + plainValues, 0},
      {"g#10 PIANO c4" + plainValues, 18},
      {"c11 PIANO c4" + plainValues, 18},
      {"h4 PIANO c4" + plainValues, 18},
      {"db4 PIANO c4" + plainValues, 18},
      {"C##4 PIANO c4" + plainValues, 18},
      {"c PIANO c4" + plainValues, 18},
      {"c4", 20},
      {"c4    ", 20},
      {"c4 PIANOFORT c4" + plainValues, 19},
      {"c4 PIANO  c4" + plainValues, 21},
      {"c4 PIANO 60" + plainValues, 21},
      {"c4 PIANO c" + plainValues, 21},
      {"c4 PIANO g#10" + plainValues, 21},
      {"c4 PIANO", 21},
      {"c4 PIANO c4", 22},
      {"c4 PIANO c4 0", 22},
      {"c4 PIANO c4 100  64", 23},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 101", 30},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 65636", 30},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 1.5", 30},
      {"c4 PIANO c4 100 64 100 100 100 100 128", 28},
      {"c4 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1000", 34},
      {"c4 PIANO c4" + positions + "20 10", 36},
      {"c4 PIANO c4" + positions + "-1 -5", 36},
      {"c4 PIANO c4" + positions + "-1 -1 -1 -1 -5 -1", 0},
      {"c4 PIANO c4" + positions + "10 20 30 40 5", 39},
      {"c4 PIANO c4" + positions + "10 20 30 40 100 -1", 40},
      {"c4 PIANO c4" + positions + "10 20 30 40 100 50", 40},
      {"c4 PIANO c4" + positions + "10 20 30 40 100 500 16 2 44100", 0},
      {"c4 PIANO c4" + positions + "10 20 30 40 100", 40},
      {"c4 PIANO c4" + positions + "10 20 30 40 2147483648", 39},
  };
  for (const auto& [line, state] : cases) {
    SampleParams p;
    EXPECT_EQ(readPrgLine(line, p), state) << line;
  }
}

TEST(ScorecutPrgLine, Values) {
  SampleParams p;
  // Several blanks may follow the key range, and the one character after the base key is skipped
  // whatever it is, here an x. Between numbers a second blank would count as an empty field.
  ASSERT_EQ(readPrgLine("c#3-b4   piano a#4x64 0 1 2 3 4 5 6 7 8 9 10 11 -5 20 30 40 -7 99", p),
            0);
  // A key is octave * 12 plus the semitone, so c#3 is 3 * 12 + 1 = 37.
  EXPECT_EQ(p.lowKey, 37);
  EXPECT_EQ(p.highKey, 59);
  EXPECT_EQ(p.sampleName, "piano");
  EXPECT_EQ(p.baseKey, 58);
  EXPECT_EQ(p.baseVolume, 64);
  EXPECT_EQ(p.basePanpot, 0);
  EXPECT_EQ(p.releaseFactor, 11);
  // A negative attack end or loop start is stored as -1, here from -5 and -7. A decay end of -5 is
  // refused instead, as the states above show.
  EXPECT_EQ(p.attackEnd, -1);
  EXPECT_EQ(p.decayEnd, 20);
  EXPECT_EQ(p.loopStart, -1);
  EXPECT_EQ(p.loopEnd, 99);
}

class PrgKeyTable : public ScorecutTest::ScratchFolder {};

TEST_F(PrgKeyTable, LaterLinesOverwriteTheirKeys) {
  writeFile("PRG/3.PRG", "# a kit\r\n\r\nc4-c5 A c4" + plainValues + "\r\nd4 B d4" + plainValues +
                             "\r\n");
  Scorecut::KeyTable table;
  // Reading a file sets only the keys that its lines name, so the table has to be emptied first
  // for key 47 to come out without a sample.
  Scorecut::clearKeyTable(table);
  ASSERT_TRUE(Scorecut::readPrgFile(3, false, table));
  EXPECT_EQ(table[47].sampleName, "");
  EXPECT_EQ(table[48].sampleName, "A");
  EXPECT_EQ(table[50].sampleName, "B");
  // Each key carries the range of the line that set it last: 50 has only itself, while 51 still
  // belongs to the line for 48 to 60.
  EXPECT_EQ(table[50].lowKey, 50);
  EXPECT_EQ(table[51].sampleName, "A");
  EXPECT_EQ(table[51].highKey, 60);
  // The drum flag selects D3.PRG, which was not written, so the read fails with 17 although 3.PRG
  // exists.
  EXPECT_FALSE(Scorecut::readPrgFile(3, true, table));
  EXPECT_EQ(Scorecut::errorCode, 17);
  EXPECT_EQ(Scorecut::prgFileName(3, true), Scorecut::settings.prgDir + "D3.PRG");
}

TEST_F(PrgKeyTable, OverlappingLinesPlayTheirOwnSample) {
  // d4 is B although the range of A around it was played first.
  writeFile("PRG/0.PRG", "c4-c5 A c4" + plainValues + "\r\nd4 B d4" + plainValues + "\r\n");
  Fixtures::MidiTrack t;
  // Key 48 sounds first and uses A, whose range also covers 50. The next note must still look up
  // its own key and get B, in a block with base key 50.
  t.event(0, {0x90, 48, 100}).event(10, {0x80, 48, 0}).event(0, {0x90, 50, 100});
  t.event(10, {0x80, 50, 0}).end();
  const std::string lst = convert(1, 96, {t});
  EXPECT_NE(lst.find("{\r\nA 48"), std::string::npos) << lst;
  EXPECT_NE(lst.find("{\r\nB 50"), std::string::npos) << lst;
}

TEST_F(PrgKeyTable, WrittenLinesReadBackTheSameInBothReaders) {
  // Several values sit on a limit: 999 and 127 are the largest factor and bend range accepted,
  // 2147483647 the largest 32-bit position. Neighbouring fields differ, so two swapped columns
  // would show.
  SampleNode n;
  n.lowKey = 36;
  n.highKey = 59;
  n.sampleName = "PIANO";
  n.baseKey = 61;
  n.baseVolume = 1023;
  n.basePanpot = 127;
  n.velocitySens = 1;
  n.pressureSens = 2;
  n.expressionSens = 3;
  n.releaseSens = 100;
  n.bendRange = 127;
  n.modSens = 4;
  n.modRate = 5;
  n.attackFactor = 999;
  n.decayFactor = 0;
  n.sustainFactor = 7;
  n.releaseFactor = 8;
  n.attackEnd = -1;
  n.decayEnd = 0;
  n.sustainEnd = 2000000;
  n.releaseEnd = 2147483647;
  n.loopStart = 1000;
  n.loopEnd = 2000000;
  n.bits = 16;
  n.channels = 2;
  n.sampleRate = 44100;
  const std::string line = PrgWriter::sampleLineText(n);
  SampleNode v;
  ASSERT_EQ(PrgReader::parseSampleLine(line, v), 0);
  // Comparing the text covers all that the writer puts out, including bits, channels and rate,
  // which the field list below leaves out.
  EXPECT_EQ(PrgWriter::sampleLineText(v), line);
  SampleParams p;
  ASSERT_EQ(readPrgLine(line, p), 0) << line;
  // Both sides widen to long, so fields of different integer types fit one table; a failure names
  // the pair by its index from 0.
  const std::pair<long, long> same[] = {
      {p.lowKey, n.lowKey},           {p.highKey, n.highKey},
      {p.baseKey, n.baseKey},         {p.baseVolume, n.baseVolume},
      {p.basePanpot, n.basePanpot},   {p.velocitySens, n.velocitySens},
      {p.pressureSens, n.pressureSens}, {p.expressionSens, n.expressionSens},
      {p.releaseSens, n.releaseSens}, {p.bendRange, n.bendRange},
      {p.modSens, n.modSens},         {p.modRate, n.modRate},
      {p.attackFactor, n.attackFactor}, {p.decayFactor, n.decayFactor},
      {p.sustainFactor, n.sustainFactor}, {p.releaseFactor, n.releaseFactor},
      {p.attackEnd, n.attackEnd},     {p.decayEnd, n.decayEnd},
      {p.sustainEnd, n.sustainEnd},   {p.releaseEnd, n.releaseEnd},
      {p.loopStart, n.loopStart},     {p.loopEnd, n.loopEnd}};
  for (size_t i = 0; i < std::size(same); ++i)
    EXPECT_EQ(same[i].first, same[i].second) << "field " << i;
  EXPECT_EQ(p.sampleName, n.sampleName);
}

}  // namespace
