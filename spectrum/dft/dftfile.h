// DftFile: the sparse spectrum file. A 13-byte header ("DFT", bits, channels,
// rate, samples per channel), then per channel the records of bins 1 .. N/2:
// a variable-length distance from the previous record's bin, then re and im
// (8-bit files: one byte each, value + 128; 16-bit files: signed words).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace DftFile {

const int headerSize = 13;

struct DftHeader {
  uint8_t bits = 0;
  uint8_t channels = 0;
  uint32_t hz = 0;
  uint32_t samples = 0;
};

std::array<uint8_t, headerSize> encodeHeader(const DftHeader& header);
bool hasMagic(const uint8_t* bytes);  // the first three bytes are "DFT"
DftHeader decodeHeader(const uint8_t* bytes);
// The first fault of a header, with the resynthesisers' codes: not "DFT" 13,
// bits other than 8 and 16 10, channels other than 1 and 2 11; 0 when none.
int headerFault(const uint8_t* bytes);

// N, the smallest power of two that is at least the sample count and at least 2.
struct TransformSize {
  int64_t points = 2;
  int64_t pointsDiv2 = 1;
  int pwr = 1;
};
TransformSize transformSize(int64_t samples);

// Writing.
void appendVarLen(std::vector<uint8_t>& out, uint32_t number);
uint8_t byteValue(long double value);  // value + 128, clamped to 0 .. 255, then rounded
int16_t wordValue(long double value);  // clamped to -32768 .. 32767, then rounded
void appendRecord(std::vector<uint8_t>& out, int bits, uint32_t distance, long double re,
                  long double im);

// The record rule of one channel: bin 1 and every bin whose re or im has moved
// by at least the threshold since the last record get a record, and the section
// always ends with a record for bin N/2.
class ChannelWriter {
 public:
  ChannelWriter(int bits, long double threshold, int32_t pointsDiv2);
  // Bins come in order 1 .. N/2; appends bin k's record when it gets one.
  void bin(int32_t k, long double re, long double im, std::vector<uint8_t>& out);
  // Appends the record for bin N/2 when the last record was for an earlier bin.
  void finish(std::vector<uint8_t>& out);

 private:
  int bits_;
  long double threshold_;
  int32_t pointsDiv2_;
  int32_t lastBin_ = 0;
  long double lastRe_ = 0, lastIm_ = 0;
  long double binRe_ = 0, binIm_ = 0;  // the values of the latest bin seen
};

// Reading. A source gives bytes with bool readByte(uint8_t&), false once there
// are no more.
struct Record {
  uint64_t distance = 0;
  int32_t re = 0;  // in sample units: byte - 128, or the signed word
  int32_t im = 0;
};

// Numbers too large for any spectrum stop growing at this bound.
const uint64_t varLenLimit = uint64_t(1) << 40;

// Reads a variable-length number; false when the source ends inside it.
template <typename Source>
bool readVarLen(Source& source, uint64_t& value) {
  value = 0;
  uint8_t b = 0;
  do {
    if (!source.readByte(b)) return false;
    value = value * 128 + (b & 0x7F);
    if (value > varLenLimit) value = varLenLimit;
  } while (b & 0x80);
  return true;
}

// Reads one record; false when the source ends inside it.
template <typename Source>
bool readRecord(Source& source, int bits, Record& record) {
  if (!readVarLen(source, record.distance)) return false;
  uint8_t b[4];
  const int size = bits == 8 ? 2 : 4;
  for (int i = 0; i < size; ++i)
    if (!source.readByte(b[i])) return false;
  if (bits == 8) {
    record.re = int32_t(b[0]) - 128;
    record.im = int32_t(b[1]) - 128;
  } else {
    record.re = int16_t(uint16_t(b[0] | (b[1] << 8)));
    record.im = int16_t(uint16_t(b[2] | (b[3] << 8)));
  }
  return true;
}

}  // namespace DftFile
