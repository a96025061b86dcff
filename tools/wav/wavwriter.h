// Writes canonical PCM WAV files for test fixtures and the demo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Fixtures {

// Interleaved samples (left, right for stereo) as signed 16-bit values; 8-bit files
// store them as (v >> 8) + 128. Writes to a host path; false on failure.
bool writeWav(const std::string& hostPath, int channels, uint32_t rate, int bits,
              const std::vector<int16_t>& samples);

// Raw data bytes behind a canonical header, as given.
bool writeWavBytes(const std::string& hostPath, int channels, uint32_t rate, int bits,
                   const std::vector<uint8_t>& data);

// A sine tone of `frames` frames at `hz` with peak `amplitude` (of 32767).
std::vector<int16_t> sineTone(int channels, uint32_t rate, double hz, uint32_t frames,
                              double amplitude = 16000);

}  // namespace Fixtures
