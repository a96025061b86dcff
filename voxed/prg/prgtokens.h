// The tokenizer of PRG sample lines. Only the blank separates tokens; a position
// is an index into the line, and the line's length stands for its end.
#pragma once

#include <string>

namespace PrgTokens {

// Reads the run of digits at `pos` as a decimal number; `pos` moves past the
// digits. False when there are none or the number does not convert.
bool readOctave(const std::string& line, size_t& pos, int& octave);

// Skips the one character at `pos` (the one that ended the previous token),
// then blanks, and returns the run of non-blank characters that follows with
// `pos` just past it. False ("none") when the line has ended.
bool nextToken(const std::string& line, size_t& pos, std::string& token);

// How a note failed to read: not a note at all, or a key outside 0..127.
enum class NoteResult { ok, unknown, outOfRange };

// Reads a note at `pos`: the letter part up to the next blank, digit or line
// end, then the octave digits. `pos` ends just past the digits.
NoteResult readNote(const std::string& line, size_t& pos, int& key);

bool isDigit(char c);

}  // namespace PrgTokens
