// The acceptance checks of the WAV file Scopix shows.
#pragma once

#include <cstdint>

namespace Scopix {

// Checks the 44 header bytes in the fixed order (tags and PCM format, data tag,
// channels, rate, word length); returns the error code of the first failure or 0.
int checkWavHeader(const uint8_t* header);

// Sets the sample format, rate, bits and byte rate from accepted header bytes.
void takeWavFormat(const uint8_t* header);

// Error 28 when the byte rate field differs from bytes x rate x channels, else 0.
int checkByteRate(const uint8_t* header);

}  // namespace Scopix
