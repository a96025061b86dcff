// WavHeader: the one WAV layout the suite reads and writes, the canonical 44-byte
// RIFF/WAVE PCM header with "fmt " at offset 12 and "data" at offset 36.
#pragma once

#include <array>
#include <cstdint>

namespace WavHeader {

const int headerSize = 44;

struct Fields {
  char riffTag[4];
  uint32_t riffSize;
  char waveTag[4];
  char fmtTag[4];
  uint32_t fmtSize;
  uint16_t formatTag;
  uint16_t channels;
  uint32_t sampleRate;
  uint32_t byteRate;
  uint16_t blockAlign;
  uint16_t bitsPerSample;
  char dataTag[4];
  uint32_t dataSize;
};

// The canonical header of a PCM file with the given format and data size.
std::array<uint8_t, headerSize> encode(int channels, uint32_t rate, int bits, uint32_t dataSize);

// The fields of 44 header bytes, as stored (no check of their values).
Fields decode(const uint8_t* bytes);

void putU16(uint8_t* p, uint16_t v);
void putU32(uint8_t* p, uint32_t v);
uint16_t getU16(const uint8_t* p);
uint32_t getU32(const uint8_t* p);

}  // namespace WavHeader
