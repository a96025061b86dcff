/*
 * Assembles the whole PNG in memory before opening the file, so a failed compression touches
 * nothing on disk. Each part passes through chunk, which adds the length and checksum, with put32
 * giving the big-endian numbers PNG requires. The format fixes the order: header, palette, data,
 * end.
 */
#include "platform/graphics/png.h"

#include <zlib.h>

#include <cstdio>

namespace Graphics {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// The checksum covers type and data but not the length. typeAt is an index because the inserts may
// move the buffer.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, uint32_t(data.size()));
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uint32_t crc = crc32(0, &out[typeAt], uInt(4 + data.size()));
  put32(out, crc);
}

}  // namespace

bool writeIndexedPng(const std::string& hostPath, int width, int height,
                     const std::vector<Rgb>& palette, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put32(header, width);
  put32(header, height);
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no filter, no interlace
  chunk(png, "IHDR", header);
  std::vector<uint8_t> plte;
  for (const Rgb& c : palette) plte.insert(plte.end(), c.begin(), c.end());
  chunk(png, "PLTE", plte);
  std::vector<uint8_t> raw;
  raw.reserve(size_t(height) * (width + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter on the row
    raw.insert(raw.end(), pixels.begin() + size_t(y) * width, pixels.begin() + size_t(y + 1) * width);
  }
  // compress2 takes this as the buffer's capacity and returns the bytes used in it, hence the
  // resize.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;
  packed.resize(packedSize);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  FILE* f = std::fopen(hostPath.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // The file is closed even after a short write, and a failed close counts because buffered bytes
  // may be written only then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace Graphics
