/*
 * Loads a PNG file whole, walks its chunks and unpacks the pixels into palette indices. The header
 * chunk gives the size, the palette is copied, and the data chunks are joined and inflated at the
 * end. A false return can leave the image partly filled.
 */
#include "tests/platform/graphics/pngread.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace PngRead {

namespace {
uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(d[at]) << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3];
}
}  // namespace

bool readIndexedPng(const std::string& hostPath, IndexedImage& image) {
  std::ifstream in(hostPath, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 8 || d[1] != 'P' || d[2] != 'N' || d[3] != 'G') return false;
  std::vector<uint8_t> packed;
  for (size_t at = 8; at + 8 <= d.size();) {
    uint32_t len = be32(d, at);
    std::string type(d.begin() + at + 4, d.begin() + at + 8);
    // Length, type and checksum take 12 bytes around the body. The checksum is stepped over, not
    // compared.
    if (at + 12 + len > d.size()) return false;
    auto body = d.begin() + at + 8;
    if (type == "IHDR") {
      image.width = int(be32(d, at + 8));
      image.height = int(be32(d, at + 12));
      // Bit depth 8 and colour type 3, which is indexed colour.
      if (body[8] != 8 || body[9] != 3) return false;
    } else if (type == "PLTE") {
      image.palette.assign(body, body + len);
    } else if (type == "IDAT") {
      // The data chunks are pieces of one zlib stream, so they cannot be inflated singly.
      packed.insert(packed.end(), body, body + len);
    }
    at += 12 + len;
  }
  // One filter byte precedes each row; 640 x 350 unpacks to 350 * 641 bytes.
  uLongf rawSize = uLongf(image.height) * (image.width + 1);
  std::vector<uint8_t> raw(rawSize);
  if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK) return false;
  image.pixels.clear();
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = &raw[size_t(y) * (image.width + 1)];
    if (row[0] != 0) return false;
    image.pixels.insert(image.pixels.end(), row + 1, row + 1 + image.width);
  }
  return true;
}

}  // namespace PngRead
