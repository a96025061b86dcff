/*
 * Converts between notes and numbers through two tables of letter parts, whose index is the
 * semitone and whose order must therefore stay as it is.
 */
#include "voxed/prg/notename.h"

#include <array>

namespace NoteName {

namespace {

const std::array<const char*, 12> lowerParts = {"c", "c#", "d", "d#", "e", "f",
                                                "f#", "g", "g#", "a", "a#", "b"};
const std::array<const char*, 12> upperParts = {"C", "C#", "D", "D#", "E", "F",
                                                "F#", "G", "G#", "A", "A#", "B"};

}  // namespace

int noteLetterValue(const std::string& letters) {
  for (size_t i = 0; i < lowerParts.size(); ++i)
    if (letters == lowerParts[i] || letters == upperParts[i]) return int(i);
  return -1;
}

std::string keyToNoteName(int key) {
  // Adding 12 keeps the remainder from being negative. Key 49 gives semitone 1 and octave (49 - 1)
  // / 12 = 4, so "c#4".
  const int semitone = ((key % 12) + 12) % 12;
  return std::string(lowerParts[size_t(semitone)]) + std::to_string((key - semitone) / 12);
}

}  // namespace NoteName
