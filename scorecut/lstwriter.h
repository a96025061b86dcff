// Writes the LST event list: the song's length, then one block per instrument
// with its instrument line and its key groups.
#pragma once

#include <string>

#include "scorecut/song.h"

namespace Scorecut {

// The instrument line: the 21 fields, each followed by one blank.
std::string instrumentLine(const SampleParams& p);

// "time WORD data", e.g. "500 ON 100".
std::string eventLine(const LstEvent& e);

// Writes lstDir + dstName; error state 41 when it cannot be created. An I/O
// error after that is a fatal run-time error, and the file keeps what it held.
void writeLstFile(const Song& song);

}  // namespace Scorecut
