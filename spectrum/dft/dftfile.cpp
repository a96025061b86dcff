/*
 * Encodes and checks the header and turns a channel's bins into sparse records. A ChannelWriter
 * takes the bins in rising order, skips those close to its last record and passes the others to
 * appendRecord, which writes the gap and both values. Gaps count from lastBin_, so each channel
 * needs its own writer, and finish must follow its last bin.
 */
#include "spectrum/dft/dftfile.h"

#include <cmath>
#include <cstring>

#include "songbake/wavheader.h"

namespace DftFile {

namespace {

long double clamp(long double v, long double low, long double high) {
  return v < low ? low : v > high ? high : v;
}

}  // namespace

std::array<uint8_t, headerSize> encodeHeader(const DftHeader& header) {
  std::array<uint8_t, headerSize> h{};
  std::memcpy(h.data(), "DFT", 3);
  h[3] = header.bits;
  h[4] = header.channels;
  WavHeader::putU32(h.data() + 5, header.hz);
  WavHeader::putU32(h.data() + 9, header.samples);
  return h;
}

bool hasMagic(const uint8_t* bytes) { return std::memcmp(bytes, "DFT", 3) == 0; }

DftHeader decodeHeader(const uint8_t* bytes) {
  DftHeader h;
  h.bits = bytes[3];
  h.channels = bytes[4];
  h.hz = WavHeader::getU32(bytes + 5);
  h.samples = WavHeader::getU32(bytes + 9);
  return h;
}

int headerFault(const uint8_t* bytes) {
  if (!hasMagic(bytes)) return 13;
  if (bytes[3] != 8 && bytes[3] != 16) return 10;
  if (bytes[4] != 1 && bytes[4] != 2) return 11;
  return 0;
}

TransformSize transformSize(int64_t samples) {
  TransformSize t;
  // 1000 samples end at 1024 points with pwr 10; 0, 1 or 2 samples keep the starting 2 points.
  while (t.points < samples) {
    ++t.pwr;
    t.points *= 2;
  }
  t.pointsDiv2 = t.points / 2;
  return t;
}

void appendVarLen(std::vector<uint8_t>& out, uint32_t number) {
  uint8_t groups[5];
  int n = 0;
  do {
    // Low groups are split off first but written last: 300 gives 44 and 2, stored as 0x82 0x2C.
    // Zero still takes one byte.
    groups[n++] = uint8_t(number & 0x7F);
    number >>= 7;
  } while (number);
  while (n > 1) out.push_back(uint8_t(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

uint8_t byteValue(long double value) {
  return uint8_t(std::nearbyint(clamp(value + 128, 0, 255)));
}

int16_t wordValue(long double value) {
  return int16_t(std::nearbyint(clamp(value, -32768, 32767)));
}

void appendRecord(std::vector<uint8_t>& out, int bits, uint32_t distance, long double re,
                  long double im) {
  appendVarLen(out, distance);
  if (bits == 8) {
    out.push_back(byteValue(re));
    out.push_back(byteValue(im));
  } else {
    for (int16_t v : {wordValue(re), wordValue(im)}) {
      out.push_back(uint8_t(uint16_t(v)));
      out.push_back(uint8_t(uint16_t(v) >> 8));
    }
  }
}

ChannelWriter::ChannelWriter(int bits, long double threshold, int32_t pointsDiv2)
    : bits_(bits), threshold_(threshold), pointsDiv2_(pointsDiv2) {}

void ChannelWriter::bin(int32_t k, long double re, long double im, std::vector<uint8_t>& out) {
  binRe_ = re;
  binIm_ = im;
  // Compared with the last record, not the previous bin, so slow drift adds up: at threshold 10,
  // re values 0, 6, 12 give a record at 12. Bin 1 is exempt because lastRe_ and lastIm_ start at
  // 0, which would drop a quiet first bin.
  if (k != 1 && std::fabs(re - lastRe_) < threshold_ && std::fabs(im - lastIm_) < threshold_)
    return;
  appendRecord(out, bits_, uint32_t(k - lastBin_), re, im);
  lastBin_ = k;
  lastRe_ = re;
  lastIm_ = im;
}

void ChannelWriter::finish(std::vector<uint8_t>& out) {
  if (lastBin_ >= pointsDiv2_) return;
  appendRecord(out, bits_, uint32_t(pointsDiv2_ - lastBin_), binRe_, binIm_);
  lastBin_ = pointsDiv2_;
}

}  // namespace DftFile
