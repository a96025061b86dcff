// Writes an image of palette colours as an 8-bit indexed PNG file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Graphics {

using Rgb = std::array<uint8_t, 3>;

// `pixels` holds width x height palette indices, row by row. False when the file
// cannot be written.
bool writeIndexedPng(const std::string& hostPath, int width, int height,
                     const std::vector<Rgb>& palette, const std::vector<uint8_t>& pixels);

}  // namespace Graphics
