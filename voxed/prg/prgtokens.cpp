/*
 * Cuts a sample line into blank-separated tokens and notes by moving an index that the caller
 * keeps between calls. readNote works on its own index, so the caller's position moves once both
 * letter and octave have been read.
 */
#include "voxed/prg/prgtokens.h"

#include <cstdint>

#include "common/decimal.h"
#include "voxed/prg/notename.h"

namespace PrgTokens {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool readOctave(const std::string& line, size_t& pos, int& octave) {
  size_t end = pos;
  while (end < line.size() && isDigit(line[end])) ++end;
  int32_t value = 0;
  if (!Decimal::parseInteger(line.substr(pos, end - pos), 16, value)) return false;
  pos = end;
  octave = value;
  return true;
}

bool nextToken(const std::string& line, size_t& pos, std::string& token) {
  ++pos;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (pos >= line.size()) {
    // The skip above can carry the index past the end; setting it back makes a repeated call fail
    // the same way.
    pos = line.size();
    return false;
  }
  size_t end = pos;
  while (end < line.size() && line[end] != ' ') ++end;
  token = line.substr(pos, end - pos);
  pos = end;
  return true;
}

NoteResult readNote(const std::string& line, size_t& pos, int& key) {
  size_t end = pos;
  while (end < line.size() && line[end] != ' ' && !isDigit(line[end])) ++end;
  if (end >= line.size() || !isDigit(line[end])) return NoteResult::unknown;
  const int semitone = NoteName::noteLetterValue(line.substr(pos, end - pos));
  if (semitone < 0) return NoteResult::unknown;
  int octave = 0;
  if (!readOctave(line, end, octave)) return NoteResult::unknown;
  pos = end;
  // Semitone 8 with octave 10 gives 128, which is outOfRange although `pos` and `key` are already
  // set.
  key = semitone + 12 * octave;
  return key <= 127 ? NoteResult::ok : NoteResult::outOfRange;
}

}  // namespace PrgTokens
