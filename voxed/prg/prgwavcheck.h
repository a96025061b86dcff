// The check of a sample line's WAV file: the header must be the canonical PCM
// header with data behind it; the line's format tokens are then corrected from
// the file, its positions rescaled to the file's format.
#pragma once

#include <string>

#include "songbake/wavheader.h"
#include "voxed/prg/prgrecords.h"

namespace PrgWavCheck {

// Reads and checks the header of the WAV file at `wavPath` (a DOS path): 0, or
// the reader's code 33..39.
int readSampleWavHeader(const std::string& wavPath, WavHeader::Fields& header);

// Checks the sample line's WAV file and fits the line to it. Returns 0, the
// code 33..39 of the header check, or the out-of-range code of a position that
// the fitting would carry past 2147483647. On success the node holds the file's
// data length, and its format and positions are those of the file; `changed`
// tells whether anything had to be adjusted.
int checkSampleWav(const std::string& wavPath, SampleNode& node, bool& changed);

// Rescales every position p >= 0 by newValue / oldValue (truncated): 0, or the
// out-of-range code of the first position whose result would not fit 32 bits
// (the positions before it are rescaled already).
int rescalePositions(SampleNode& node, int64_t oldValue, int64_t newValue);

}  // namespace PrgWavCheck
