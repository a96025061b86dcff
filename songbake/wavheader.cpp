/*
 * Packs and unpacks the header byte by byte in little-endian order, so neither the host's byte
 * order nor struct padding matters. encode and decode use the same offsets and must change
 * together.
 */
#include "songbake/wavheader.h"

#include <cstring>

namespace WavHeader {

void putU16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void putU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

uint16_t getU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

uint32_t getU32(const uint8_t* p) {
  // Each byte is widened before its shift, so a top byte of 128 or more does not run into the sign
  // bit of int.
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::array<uint8_t, headerSize> encode(int channels, uint32_t rate, int bits, uint32_t dataSize) {
  std::array<uint8_t, headerSize> h{};
  uint8_t* p = h.data();
  const uint16_t blockAlign = uint16_t(bits / 8 * channels);
  std::memcpy(p + 0, "RIFF", 4);
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes besides the data.
  putU32(p + 4, dataSize + 36);
  std::memcpy(p + 8, "WAVE", 4);
  std::memcpy(p + 12, "fmt ", 4);
  putU32(p + 16, 16);
  putU16(p + 20, 1);
  putU16(p + 22, uint16_t(channels));
  putU32(p + 24, rate);
  putU32(p + 28, uint32_t(blockAlign) * rate);
  putU16(p + 32, blockAlign);
  putU16(p + 34, uint16_t(bits));
  std::memcpy(p + 36, "data", 4);
  putU32(p + 40, dataSize);
  return h;
}

Fields decode(const uint8_t* p) {
  Fields f;
  // The tags are copied without a closing zero, so compare them by length 4.
  std::memcpy(f.riffTag, p + 0, 4);
  f.riffSize = getU32(p + 4);
  std::memcpy(f.waveTag, p + 8, 4);
  std::memcpy(f.fmtTag, p + 12, 4);
  f.fmtSize = getU32(p + 16);
  f.formatTag = getU16(p + 20);
  f.channels = getU16(p + 22);
  f.sampleRate = getU32(p + 24);
  f.byteRate = getU32(p + 28);
  f.blockAlign = getU16(p + 32);
  f.bitsPerSample = getU16(p + 34);
  std::memcpy(f.dataTag, p + 36, 4);
  f.dataSize = getU32(p + 40);
  return f;
}

}  // namespace WavHeader
