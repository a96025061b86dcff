// Reads back the indexed PNG files that the graphics library writes, for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PngRead {

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // palette indices, row by row
  std::vector<uint8_t> palette;  // RGB triples
  int at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// False when the file is not an 8-bit indexed PNG without row filters.
bool readIndexedPng(const std::string& hostPath, IndexedImage& image);

}  // namespace PngRead
