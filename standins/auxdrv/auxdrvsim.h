// The stand-in for the sound card's mixer driver. Its image file holds a small
// header (the tag "QLAUXDRV", a 0 byte, the version word little-endian); a
// program loads the image into its memory and calls it with a function number and
// arguments. The simulated mixer keeps its levels in a file, QL_MIXER (a host
// path) or /tmp/ql-mixer.dat, so that they last from one run to the next as on
// the card. Every call is logged to QL_TRACE when that is set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AuxDriverSim {

// The image file's bytes for a driver of the given version.
std::vector<uint8_t> makeImage(uint16_t version);

// Whether the image is a mixer driver image.
bool isImage(const uint8_t* image, size_t size);

// Calls the driver: function number and its arguments (words; an address is a
// host pointer passed in `address`). Returns the result word.
uint16_t call(const uint8_t* image, size_t size, int function, const std::vector<uint16_t>& args,
              const void* address = nullptr);

}  // namespace AuxDriverSim
