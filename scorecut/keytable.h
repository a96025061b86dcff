// The key tables of the MIDI channels and their filling from PRG files: every
// key that a PRG sample line covers holds that line's sample and values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scorecut/song.h"

namespace Scorecut {

using KeyTable = std::array<SampleParams, 128>;

// Empties every key's sample name.
void clearKeyTable(KeyTable& table);

// Reads one PRG line into `line` (values and key range). Returns 0, -1 for a
// line that carries nothing (empty or a comment), or the error state 18..40.
int readPrgLine(const std::string& text, SampleParams& line);

// The PRG file of a program: prgDir, "D" for a drum channel, the program number.
std::string prgFileName(uint8_t program, bool drum);

// Reads the program's PRG file into the table. Sets `errorCode` (17..40) and
// returns false when the file is missing or a line is damaged.
bool readPrgFile(uint8_t program, bool drum, KeyTable& table);

}  // namespace Scorecut
