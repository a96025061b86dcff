// Loading an instrument's sample into the master block: the WAV data streams
// through a 4096-byte buffer, is shaped by the envelope, converted to the output
// format and appended to the block, the loop laid out three times in a row.
#pragma once

#include <cstdint>

#include "songbake/resampler.h"

namespace Songbake {

struct SampleInfo {
  PcmFormat format;         // of the WAV file
  uint32_t dataLength = 0;  // the header's data size
  long double sizeRatio = 1;  // output bytes per input byte
  long double vibratoStep = 0;  // vibrato phase advance per output byte
};

extern SampleInfo sample;

// Loads the current instrument's sample, converts its positions to master-block
// offsets and sets the vibrato step; or sets an error state.
void loadSampleToXms();

}  // namespace Songbake
