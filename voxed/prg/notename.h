// NoteName: a key 0..127 written as a note and an octave ("c4" is 48, "c#5" is
// 61, "g10" is 127): key = 12 x octave + semitone.
#pragma once

#include <string>

namespace NoteName {

// The semitone 0..11 of a note's letter part ("C", "C#" .. "B", upper or lower
// case), or -1 when the text is not one of them.
int noteLetterValue(const std::string& letters);

// The note name of a key: lower-case letters, then the octave in decimal.
std::string keyToNoteName(int key);

}  // namespace NoteName
