/*
 * Checks how one instrument line of an LST file is cut into fields and turned into the global
 * instrument, with errorCode telling which field was refused. nextToken walks the line by a
 * position that moves on with each call, and parseInstrumentLine reports through the globals.
 * parse() resets both globals first, so no case sees the result of the one before.
 */
#include <gtest/gtest.h>

#include "songbake/instrumentline.h"
#include "songbake/songbake.h"

using namespace Songbake;

namespace {

std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  // Positions count from 1. Four calls are more than the tokens in any line tested here, so the
  // empty strings at the end show that reading on past the end keeps giving an empty token.
  size_t pos = 1;
  for (int i = 0; i < 4; ++i) out.push_back(nextToken(line, pos));
  return out;
}

const std::string envelope = " 1 1 1 1 ";

int parse(const std::string& line) {
  errorCode = 0;
  instrument = InstrumentParams();
  parseInstrumentLine(line);
  return errorCode;
}

}  // namespace

TEST(NextToken, SplitsAtRunsOfBlanksOnly) {
  EXPECT_EQ(tokens("a b"), (std::vector<std::string>{"a", "b", "", ""}));
  EXPECT_EQ(tokens("   a   bc  "), (std::vector<std::string>{"a", "bc", "", ""}));
  EXPECT_EQ(tokens("a\tb c"), (std::vector<std::string>{"a\tb", "c", "", ""}));
  EXPECT_EQ(tokens(""), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(tokens("    "), (std::vector<std::string>{"", "", "", ""}));
}

TEST(InstrumentLine, FieldsAndTheirErrors) {
  const std::string head = "PIANO 48 200 64 100 50 50 50 12 50 5";
  const std::string positions = " -1 -1 -1 -1 -1 -1";
  struct Case {
    std::string line;
    int error;
  };
  // The codes follow the field order, from 17 for the name to 37 for the last position, and the
  // first bad field decides. The second position may not be less than the first even when both are
  // negative: -1 -5 gives 33. The fifth need not reach the fourth: 55 passes after 70, but 10
  // fails after a second position of 50. A missing last field gives 37 like a bad one.
  const Case cases[] = {
      {head + envelope + "-1 -1 -1 -1 -1 -1", 0},
      {head + envelope + "-1 -1 -1 -1 -1 -1 ", 0},  // the trailing blank of Scorecut
      {"  PIANO   48 200 64 100 50 50 50 12 50 5   1 1 1 1 -1 -1 -1 -1 -1 -1  ", 0},
      {head + envelope + "-1 -1 -1 -1 -1 -1 junk beyond", 0},
      {"", 17},
      {"   ", 17},
      {"PIANO -1 200 64 100 50 50 50 12 50 5" + envelope + positions, 18},
      {"PIANO 4x 200 64 100 50 50 50 12 50 5" + envelope + positions, 18},
      {"PIANO 48 0 64 100 50 50 50 12 50 5" + envelope + positions, 19},
      {"PIANO 48 1024 64 100 50 50 50 12 50 5" + envelope + positions, 19},
      {"PIANO 48 200 128 100 50 50 50 12 50 5" + envelope + positions, 20},
      {"PIANO 48 200 64 101 50 50 50 12 50 5" + envelope + positions, 21},
      {"PIANO 48 200 64 100 50 50 50 12 50 101" + envelope + positions, 27},
      {head + " 1000 1 1 1" + positions, 28},
      {head + " 1 1 1 -1" + positions, 31},
      {head + " 1 1 1 1\t-1 -1 -1 -1 -1 -1", 31},  // a tab makes the field unreadable
      {head + envelope + "100 50 -1 -1 -1 -1", 33},
      {head + envelope + "-1 -5 -1 -1 -1 -1", 33},
      {head + envelope + "0 10 5 -1 -1 -1", 34},
      {head + envelope + "0 10 20 15 -1 -1", 35},
      {head + envelope + "0 50 60 70 10 20", 36},
      {head + envelope + "0 50 60 70 55 54", 37},
      {head + envelope + "0 50 60 70 -1", 37},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.line), c.error) << c.line;
}

TEST(InstrumentLine, KeepsLowBitsAndCutsNamesAndNegativePositions) {
  // The low bits are taken before the range check: 300 becomes 300 - 256 = 44, and 65537 becomes
  // 1, which passes although 1024 is refused above. Negative positions such as -3 and -7 are all
  // stored as -1.
  ASSERT_EQ(parse("LONGSAMPLE 300 65537 64 100 50 50 50 12 50 5 1 2 3 4 -3 100 200 300 -7 400"), 0);
  EXPECT_EQ(instrument.sampleName, "LONGSAMP");
  EXPECT_EQ(instrument.baseKey, 44);
  EXPECT_EQ(instrument.baseVolume, 1);
  EXPECT_EQ(instrument.attackEnd, -1);
  EXPECT_EQ(instrument.releaseEnd, 300);
  EXPECT_EQ(instrument.loopStart, -1);
  EXPECT_EQ(instrument.loopEnd, 400);
  EXPECT_EQ(instrument.sustainFactor, 3);
}
