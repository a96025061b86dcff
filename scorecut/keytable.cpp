#include "scorecut/keytable.h"

#include "common/decimal.h"
#include "platform/dos/file.h"
#include "scorecut/scorecut.h"
#include "voxed/prg/notename.h"

namespace Scorecut {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t digitsEnd(const std::string& s, size_t pos) {
  while (pos < s.size() && isDigit(s[pos])) ++pos;
  return pos;
}

// A note whose letters run from `pos` to `lettersEnd` and whose octave digits
// follow them; `pos` ends past the digits. False when it is no note of 0..127.
bool readKey(const std::string& s, size_t& pos, size_t lettersEnd, int& key) {
  if (lettersEnd >= s.size() || !isDigit(s[lettersEnd])) return false;
  const int semitone = NoteName::noteLetterValue(s.substr(pos, lettersEnd - pos));
  const size_t end = digitsEnd(s, lettersEnd);
  int32_t octave = 0;
  if (semitone < 0 || !Decimal::parseInteger(s.substr(lettersEnd, end - lettersEnd), 16, octave))
    return false;
  pos = end;
  key = 12 * octave + semitone;
  return key <= 127;
}

// A key range note: its letters end at the first blank or digit.
bool readRangeKey(const std::string& s, size_t& pos, int& key) {
  size_t end = pos;
  while (end < s.size() && s[end] != ' ' && !isDigit(s[end])) ++end;
  return readKey(s, pos, end, key);
}

int readKeyRange(const std::string& s, size_t& pos, SampleParams& line) {
  int low = 0, high = 0;
  if (!readRangeKey(s, pos, low)) return 18;
  high = low;
  if (pos < s.size() && s[pos] == '-') {
    ++pos;
    if (!readRangeKey(s, pos, high) || high < low) return 18;
  }
  line.lowKey = uint8_t(low);
  line.highKey = uint8_t(high);
  return 0;
}

// The sample name: one character after the key range is passed over, then blanks.
int readSampleName(const std::string& s, size_t& pos, SampleParams& line) {
  ++pos;
  while (pos < s.size() && s[pos] == ' ') ++pos;
  size_t end = pos;
  while (end < s.size() && s[end] != ' ') ++end;
  if (end - pos > 8) return 19;
  if (end == pos) return 20;
  line.sampleName = s.substr(pos, end - pos);
  pos = end;
  return 0;
}

// The base key starts right after the blank that ends the name; its letters run
// up to the first digit, so a second blank becomes part of them.
int readBaseKey(const std::string& s, size_t& pos, SampleParams& line) {
  ++pos;
  size_t end = pos;
  while (end < s.size() && !isDigit(s[end])) ++end;
  int key = 0;
  if (pos > s.size() || !readKey(s, pos, end, key)) return 21;
  line.baseKey = uint8_t(key);
  return 0;
}

struct IntegerField {
  int state;
  int32_t low;
  int32_t high;
};

// Fields 4..16 with their ranges.
const IntegerField valueFields[] = {
    {22, 1, 1023}, {23, 0, 127}, {24, 0, 100}, {25, 0, 100}, {26, 0, 100},
    {27, 0, 100},  {28, 0, 127}, {29, 0, 100}, {30, 0, 100}, {31, 0, 999},
    {32, 0, 999},  {33, 0, 999}, {34, 0, 999}};

// The next field starts right after the one character that ended the previous
// one and runs up to the next blank. False when it is empty or no integer.
bool readField(const std::string& s, size_t& pos, int32_t& value) {
  ++pos;
  if (pos > s.size()) pos = s.size();
  size_t end = pos;
  while (end < s.size() && s[end] != ' ') ++end;
  const std::string text = s.substr(pos, end - pos);
  pos = end;
  return !text.empty() && Decimal::parseInteger(text, 32, value);
}

int readValues(const std::string& s, size_t& pos, SampleParams& line) {
  int32_t v[13] = {};
  for (size_t i = 0; i < 13; ++i) {
    const IntegerField& f = valueFields[i];
    if (!readField(s, pos, v[i]) || v[i] < f.low || v[i] > f.high) return f.state;
  }
  line.baseVolume = int16_t(v[0]);
  line.basePanpot = uint8_t(v[1]);
  line.velocitySens = uint8_t(v[2]);
  line.pressureSens = uint8_t(v[3]);
  line.expressionSens = uint8_t(v[4]);
  line.releaseSens = uint8_t(v[5]);
  line.bendRange = uint8_t(v[6]);
  line.modSens = uint8_t(v[7]);
  line.modRate = uint8_t(v[8]);
  line.attackFactor = int16_t(v[9]);
  line.decayFactor = int16_t(v[10]);
  line.sustainFactor = int16_t(v[11]);
  line.releaseFactor = int16_t(v[12]);
  return 0;
}

// Fields 17..22: each compared as read with the previous position as stored,
// then stored as -1 when negative.
int readPositions(const std::string& s, size_t& pos, SampleParams& line) {
  int32_t* const fields[] = {&line.attackEnd, &line.decayEnd,  &line.sustainEnd,
                             &line.releaseEnd, &line.loopStart, &line.loopEnd};
  for (int i = 0; i < 6; ++i) {
    int32_t v = 0;
    if (!readField(s, pos, v)) return 35 + i;
    const bool ok = i == 0   ? true
                    : i == 4 ? v < 0 || v >= line.decayEnd
                             : v >= *fields[i - 1];
    if (!ok) return 35 + i;
    *fields[i] = v < 0 ? -1 : v;
  }
  return 0;
}

}  // namespace

void clearKeyTable(KeyTable& table) {
  for (SampleParams& key : table) key.sampleName.clear();
}

int readPrgLine(const std::string& text, SampleParams& line) {
  if (text.empty()) return -1;
  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string::npos) return 18;
  if (text[pos] == '#') return -1;
  if (int state = readKeyRange(text, pos, line)) return state;
  if (int state = readSampleName(text, pos, line)) return state;
  if (int state = readBaseKey(text, pos, line)) return state;
  if (int state = readValues(text, pos, line)) return state;
  return readPositions(text, pos, line);
}

std::string prgFileName(uint8_t program, bool drum) {
  return settings.prgDir + (drum ? "D" : "") + std::to_string(program) + ".PRG";
}

bool readPrgFile(uint8_t program, bool drum, KeyTable& table) {
  dos::TextReader file;
  if (file.open(prgFileName(program, drum)) != dos::errNone) {
    errorCode = 17;
    return false;
  }
  std::string text;
  while (file.readLine(text)) {
    SampleParams line;
    const int state = readPrgLine(dos::shortString(text), line);
    if (state > 0) {
      errorCode = state;
      return false;
    }
    if (state == 0)
      for (int k = line.lowKey; k <= line.highKey; ++k) table[size_t(k)] = line;
  }
  return true;
}

}  // namespace Scorecut
