// The check of a sample line's WAV file: the header must be the canonical PCM
// header with data behind it; the line's format tokens are then corrected from
// the file, its positions rescaled to the file's format.
#pragma once

#include <string>

#include "voxed/prg/prgrecords.h"

namespace PrgWavCheck {

// Reads the header of the WAV file at `wavPath` (a DOS path). Returns 0, or the
// reader's code 33..39. On success the node holds the file's data length, and
// its format and positions are those of the file; `changed` tells whether
// anything had to be adjusted.
int checkSampleWav(const std::string& wavPath, SampleNode& node, bool& changed);

// Rescales every position p >= 0 by newValue / oldValue (truncated) and reports
// whether the format value differed.
bool rescalePositions(SampleNode& node, int64_t oldValue, int64_t newValue);

}  // namespace PrgWavCheck
