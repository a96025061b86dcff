#include "voxed/cellrules/cellrules.h"

#include <cmath>

#include "common/decimal.h"
#include "platform/dos/dos.h"
#include "voxed/prg/notename.h"
#include "voxed/rows/rows.h"

namespace Voxed {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct PositionEditor {
  int startColumn;
  const char* titleStart;
  const char* rangeMessage;
  int firstRule;      // 7: none
  bool clearsAll;     // a non-number clears all six positions, else only the loop
};

const PositionEditor positionEditors[] = {
    {26, "Attack end sample [", "Attack end sample out of range!", 1, true},
    {35, "Decay end sample [", "Decay end sample out of range!", 2, true},
    {44, "Sustain end sample [", "Sustain end sample out of range!", 3, true},
    {53, "Release end sample [", "Release end sample out of range!", 4, true},
    {62, "Loop start sample [", "Loop start sample out of range!", 5, false},
    {71, "Loop end sample [", "Loop end sample out of range!", 7, false},
};

// The allowed frames of a position's editor.
void positionBounds(const SampleNode& s, int field, int32_t& low, int32_t& high) {
  const int32_t n = s.dataLength / frameSize(s);
  switch (field) {
    case attackEndField: low = 0, high = n; break;
    case decayEndField: low = framesOf(s, s.attackEnd), high = n; break;
    case sustainEndField: low = framesOf(s, s.decayEnd), high = n; break;
    case releaseEndField: low = framesOf(s, s.sustainEnd), high = n; break;
    case loopStartField: low = framesOf(s, s.decayEnd), high = framesOf(s, s.sustainEnd); break;
    default: low = framesOf(s, s.loopStart), high = framesOf(s, s.sustainEnd); break;
  }
}

}  // namespace

std::string trimBlanks(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool readTypedKey(const std::string& text, size_t& pos, int& key) {
  size_t digit = pos;
  while (digit < text.size() && !isDigit(text[digit])) ++digit;
  if (digit >= text.size()) return false;
  const int semitone = NoteName::noteLetterValue(text.substr(pos, digit - pos));
  if (semitone < 0) return false;
  size_t end = digit;
  while (end < text.size() && isDigit(text[end])) ++end;
  int32_t octave = 0;
  if (!Decimal::parseInteger(text.substr(digit, end - digit), 32, octave)) return false;
  const int64_t k = semitone + 12 * int64_t(octave);
  if (k > 127) return false;
  key = int(k);
  pos = end;
  return true;
}

bool parseKeyRange(const std::string& text, int& low, int& high) {
  const std::string t = trimBlanks(text);
  size_t pos = 0;
  int lowKey = 0, highKey = 0;
  if (!readTypedKey(t, pos, lowKey)) return false;
  highKey = lowKey;
  if (pos < t.size() && t[pos] == '-') {
    ++pos;
    if (!readTypedKey(t, pos, highKey) || highKey < lowKey) return false;
  }
  low = lowKey;
  high = highKey;
  return true;
}

bool parseBaseKey(const std::string& text, int& key) {
  size_t pos = 0;
  return readTypedKey(trimBlanks(text), pos, key);
}

bool parseBoundedNumber(const std::string& text, long double low, long double high,
                        int32_t& value) {
  long double v = 0;
  if (!Decimal::parseReal(text, v) || v < low || v > high) return false;
  value = int32_t(std::trunc(v));
  return true;
}

std::string typedSampleName(const std::string& text) {
  std::string name = trimBlanks(text);
  size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return dos::upperCase(name);
}

void positionDialogColumns(int startColumn, const std::string& title, int& left, int& right) {
  const int length = int(title.size());
  left = startColumn;
  right = startColumn + length + 3;
  if (right > 78) {
    right = 78;
    left = 75 - length;
  }
}

int32_t& positionOf(SampleNode& s, int field) {
  switch (field) {
    case attackEndField: return s.attackEnd;
    case decayEndField: return s.decayEnd;
    case sustainEndField: return s.sustainEnd;
    case releaseEndField: return s.releaseEnd;
    case loopStartField: return s.loopStart;
    default: return s.loopEnd;
  }
}

bool positionEditorOffered(const SampleNode& s, int field) {
  switch (field) {
    case attackEndField: return true;
    case decayEndField: return s.attackEnd >= 0;
    case sustainEndField: return s.decayEnd >= 0;
    case releaseEndField:
    case loopStartField: return s.sustainEnd >= 0;
    default: return s.loopStart >= 0;
  }
}

int positionStartColumn(int field) { return positionEditors[field].startColumn; }

std::string positionEditorTitle(const SampleNode& s, int field) {
  int32_t low = 0, high = 0;
  positionBounds(s, field, low, high);
  return positionEditors[field].titleStart + std::to_string(low) + "-" + std::to_string(high) + "]";
}

std::string positionStartText(const SampleNode& s, int field) {
  const int32_t p = positionOf(const_cast<SampleNode&>(s), field);
  return p < 0 ? "NONE" : std::to_string(framesOf(s, p));
}

const char* positionRangeMessage(int field) { return positionEditors[field].rangeMessage; }

PositionEntry applyPositionEntry(SampleNode& s, int field, const std::string& text) {
  const PositionEditor& e = positionEditors[field];
  long double v = 0;
  PositionEntry result;
  if (!Decimal::parseReal(text, v)) {
    if (e.clearsAll)
      s.attackEnd = s.decayEnd = s.sustainEnd = s.releaseEnd = s.loopStart = s.loopEnd = -1;
    else
      s.loopStart = s.loopEnd = -1;
    result = PositionEntry::cleared;
  } else {
    int32_t low = 0, high = 0;
    positionBounds(s, field, low, high);
    if (v < low || v > high) return PositionEntry::outOfRange;
    positionOf(s, field) = frameSize(s) * int32_t(std::trunc(v));
    result = PositionEntry::stored;
  }
  applyOrderRules(s, e.firstRule);
  return result;
}

void applyOrderRules(SampleNode& s, int first) {
  if (first <= 1 && s.decayEnd < s.attackEnd) s.decayEnd = s.attackEnd;
  if (first <= 2 && s.sustainEnd < s.decayEnd) s.sustainEnd = s.decayEnd;
  if (first <= 3 && s.releaseEnd < s.sustainEnd) s.releaseEnd = s.sustainEnd;
  if (first <= 4) {
    if (s.loopStart >= 0 && s.loopStart < s.decayEnd) s.loopStart = s.decayEnd;
    if (s.loopStart >= 0 && s.loopStart > s.sustainEnd) s.loopStart = s.sustainEnd;
  }
  if (first <= 5 && s.loopEnd < s.loopStart) s.loopEnd = s.loopStart;
  if (first <= 6 && s.loopEnd >= 0 && s.loopEnd > s.sustainEnd) s.loopEnd = s.sustainEnd;
}

}  // namespace Voxed
