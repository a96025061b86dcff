// Reads the MIDI file named on the command line: the header, then every track
// through the main pass, gathering the song's instruments and tempo changes.
#pragma once

#include <cstdint>
#include <vector>

#include "scorecut/song.h"

namespace Scorecut {

// The header check of a MIDI file's first 14 bytes: 0, or error state 13. A
// division that gives no time base (0, or a SMPTE division with 0 ticks per
// frame) is refused with it too.
int checkHeader(const std::vector<uint8_t>& data, uint16_t& trackCount, int16_t& division);

// Reads midDir + srcName; sets `errorCode` 11..15 or, through the PRG files,
// 17..40.
void readMidiFile(Song& song);

// The same for a file already in memory.
void readMidiData(const std::vector<uint8_t>& data, Song& song);

}  // namespace Scorecut
