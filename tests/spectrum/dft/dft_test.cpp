/*
 * Pins down the DFT file format byte by byte: header, variable-length distances, clamped values
 * and the choice of bins that get a record. ChannelWriter turns a channel's bins into records,
 * each a distance from the record before it followed by the real and imaginary values, and
 * readRecord takes such records back. ByteSource and channel let the tests do this in memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "spectrum/dft/dftfile.h"

using namespace DftFile;
using Bytes = std::vector<uint8_t>;

namespace {

struct ByteSource {
  Bytes bytes;
  size_t pos = 0;
  // At the end it returns false and leaves b as it was, which is how the readers learn of cut
  // data.
  bool readByte(uint8_t& b) {
    if (pos >= bytes.size()) return false;
    b = bytes[pos++];
    return true;
  }
};

// The records of a whole channel from (re, im) of bins 1 .. N/2.
Bytes channel(int bits, long double threshold, const std::vector<std::pair<long double, long double>>& bins) {
  ChannelWriter w(bits, threshold, int32_t(bins.size()));
  Bytes out;
  // Bins are numbered from 1 and go in rising order; finish follows the last.
  for (size_t k = 0; k < bins.size(); ++k) w.bin(int32_t(k + 1), bins[k].first, bins[k].second, out);
  w.finish(out);
  return out;
}

}  // namespace

TEST(DftFile, HeaderBytesAndItsFaults) {
  // Numbers are stored low byte first: 44100 is 0xAC44, 1000 is 0x03E8.
  const auto h = encodeHeader({16, 2, 44100, 1000});
  EXPECT_EQ(Bytes(h.begin(), h.end()),
            (Bytes{'D', 'F', 'T', 16, 2, 0x44, 0xAC, 0, 0, 0xE8, 0x03, 0, 0}));
  const DftHeader back = decodeHeader(h.data());
  EXPECT_EQ(back.hz, 44100u);
  EXPECT_EQ(back.samples, 1000u);
  struct Case {
    Bytes head;
    int fault;
  };
  // Bits come before channels: 12 bits with 3 channels gives 10, not 11.
  const Case cases[] = {{{'D', 'F', 'T', 8, 1}, 0},  {{'D', 'F', 'X', 8, 1}, 13},
                        {{'D', 'F', 'T', 12, 1}, 10}, {{'D', 'F', 'T', 12, 3}, 10},
                        {{'D', 'F', 'T', 8, 3}, 11},  {{'D', 'F', 'T', 16, 0}, 11}};
  for (const Case& c : cases) EXPECT_EQ(headerFault(c.head.data()), c.fault);
}

TEST(DftFile, TransformSizeIsAPowerOfTwoOfAtLeastTwo) {
  struct Case {
    int64_t samples, points;
    int pwr;
  };
  const Case cases[] = {{0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {3, 4, 2}, {1025, 2048, 11},
                        {44100, 65536, 16}, {4194304, 4194304, 22}};
  for (const Case& c : cases) {
    const TransformSize t = transformSize(c.samples);
    EXPECT_EQ(t.points, c.points) << c.samples;
    EXPECT_EQ(t.pwr, c.pwr) << c.samples;
    EXPECT_EQ(t.pointsDiv2, c.points / 2);
  }
}

TEST(DftFile, VariableLengthNumbers) {
  struct Case {
    uint32_t n;
    Bytes bytes;
  };
  // Seven bits a byte, highest group first, with the top bit set on all but the last: 300 is 2 *
  // 128 + 44, so 0x82 0x2C.
  const Case cases[] = {{0, {0x00}},         {127, {0x7F}},       {128, {0x81, 0x00}},
                        {130, {0x81, 0x02}}, {300, {0x82, 0x2C}}, {8192, {0xC0, 0x00}},
                        {16383, {0xFF, 0x7F}}, {16384, {0x81, 0x80, 0x00}}};
  for (const Case& c : cases) {
    Bytes out;
    appendVarLen(out, c.n);
    EXPECT_EQ(out, c.bytes) << c.n;
    ByteSource src{c.bytes};
    uint64_t back = 0;
    ASSERT_TRUE(readVarLen(src, back));
    EXPECT_EQ(back, c.n);
  }
  // Both bytes announce another one, so the number is unfinished.
  ByteSource cut{{0x81, 0x80}};
  uint64_t v = 0;
  EXPECT_FALSE(readVarLen(cut, v));
  // A reader takes any number of bytes; the value stops growing far beyond any spectrum.
  ByteSource huge{Bytes(40, 0xFF)};
  huge.bytes.push_back(0x7F);
  ASSERT_TRUE(readVarLen(huge, v));
  EXPECT_EQ(v, varLenLimit);
}

TEST(DftFile, ValuesAreClampedThenRoundedTiesToEven) {
  // 127.6 is clamped to 127 before 128 is added; rounded first, it would come to 256 and not fit a
  // byte.
  EXPECT_EQ(byteValue(127.6L), 255);
  EXPECT_EQ(byteValue(-130), 0);
  EXPECT_EQ(byteValue(2.5L), 130);
  EXPECT_EQ(byteValue(3.5L), 132);
  EXPECT_EQ(byteValue(0), 128);
  EXPECT_EQ(wordValue(40000), 32767);
  EXPECT_EQ(wordValue(-40000), -32768);
  EXPECT_EQ(wordValue(2.5L), 2);
  EXPECT_EQ(wordValue(3.5L), 4);
  EXPECT_EQ(wordValue(-2.5L), -2);
  Bytes out;
  appendRecord(out, 16, 1, 40000.0L, -1.0L);
  EXPECT_EQ(out, (Bytes{0x01, 0xFF, 0x7F, 0xFF, 0xFF}));
}

TEST(DftFile, ThresholdZeroWritesEveryBin) {
  std::vector<std::pair<long double, long double>> bins(512, {1.0L, -2.0L});
  const Bytes out = channel(16, 0, bins);
  ASSERT_EQ(out.size(), 512u * 5);
  // A record is one distance byte and two 16-bit values, 5 bytes, and equal neighbours are not
  // skipped.
  for (size_t r = 0; r < 512; ++r) EXPECT_EQ(out[r * 5], 1);
}

TEST(DftFile, ASilentChannelHasTheFirstAndTheLastBin) {
  // 0x80 is zero in unsigned 8-bit form. The second record lies 7 bins on, at bin 8; a lone bin is
  // both first and last and is written once.
  EXPECT_EQ(channel(8, 0.0077L, std::vector<std::pair<long double, long double>>(8)),
            (Bytes{0x01, 0x80, 0x80, 0x07, 0x80, 0x80}));
  EXPECT_EQ(channel(8, 0.0077L, {{0, 0}}), (Bytes{0x01, 0x80, 0x80}));  // N = 2
}

TEST(DftFile, ADriftIsWrittenOnceItAddsUpToTheThreshold) {
  // re grows by 0.4 a bin: from bin 1 (0.4), 1.0 is reached at bin 4 (1.6 - 0.4 = 1.2).
  std::vector<std::pair<long double, long double>> bins;
  // Growth is measured from the last written bin; neighbours differ by only 0.4 and would never
  // reach 1.0.
  for (int k = 1; k <= 8; ++k) bins.push_back({0.4L * k, 0});
  const Bytes out = channel(16, 1.0L, bins);
  // Records at bins 1, 4, 7 and the closing one at 8.
  const Bytes distances = {out[0], out[5], out[10], out[15]};
  EXPECT_EQ(out.size(), 20u);
  EXPECT_EQ(distances, (Bytes{1, 3, 3, 1}));
}

TEST(DftFile, RecordsReadInSampleUnits) {
  ByteSource eight{{0x01, 200, 100}};
  Record r;
  ASSERT_TRUE(readRecord(eight, 8, r));
  EXPECT_EQ(r.distance, 1u);
  // 8-bit values lose their offset of 128: 200 - 128 = 72 and 100 - 128 = -28.
  EXPECT_EQ(r.re, 72);
  EXPECT_EQ(r.im, -28);
  ByteSource sixteen{{0x81, 0x02, 0xFF, 0x7F, 0x00, 0x80}};
  ASSERT_TRUE(readRecord(sixteen, 16, r));
  EXPECT_EQ(r.distance, 130u);
  EXPECT_EQ(r.re, 32767);
  EXPECT_EQ(r.im, -32768);
  // The second byte of im is missing.
  ByteSource cut{{0x01, 0x00, 0x01, 0x00}};
  EXPECT_FALSE(readRecord(cut, 16, r));
}
