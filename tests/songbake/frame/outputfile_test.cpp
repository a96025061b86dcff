#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <vector>

#include "songbake/outputfile.h"
#include "songbake/songbake.h"
#include "songbake/wavheader.h"
#include "tests/support/testsupport.h"

using namespace Songbake;

TEST(OutputFile, ARecordBeyondTheEndLeavesSilenceInBetween) {
  TestSupport::TempDir tmp;
  settings = Settings();
  settings.eightBit = true;
  format = outputFormatFor(settings);
  errorCode = 0;
  ASSERT_TRUE(createOutputFile(TestSupport::dosPath(tmp / "OUT.WAV")));
  writeWavHeader();
  appendSilence(0);
  writeWavHeader();
  ASSERT_EQ(recordCount(), 1);
  // A note three records behind the end: the mixer reads the record (nothing
  // comes back, the buffer keeps its silence), adds into it and writes it back.
  output.buffer.fill(128);
  EXPECT_EQ(readRecord(3), 0u);
  output.buffer[100] = 200;
  ASSERT_TRUE(writeRecord(3));
  writeWavHeader();
  commitOutputFile();
  ASSERT_EQ(errorCode, 0);
  std::string wav = TestSupport::readFile(tmp / "OUT.WAV");
  ASSERT_EQ(wav.size(), 4u * 32768);
  auto h = WavHeader::decode(reinterpret_cast<const uint8_t*>(wav.data()));
  EXPECT_EQ(h.dataSize, 4u * 32768 - 44);
  for (size_t i = 44; i < wav.size(); ++i)
    ASSERT_EQ(uint8_t(wav[i]), i == 3 * 32768 + 100 ? 200 : 128) << i;
}

TEST(OutputFile, SilenceRoundsTheByteCountToWholeRecords) {
  TestSupport::TempDir tmp;
  struct Case { bool mono, eightBit, r11k; uint32_t ms; int64_t records; };
  const Case cases[] = {
      {false, false, false, 1000, 6},   // 176400 bytes
      {true, true, true, 2972, 1},      // 32765 bytes (2972 * 11.025 = 32766.3)
      {true, true, true, 2973, 2},      // 32777 bytes
      {false, false, false, 0, 1},
  };
  for (const Case& c : cases) {
    settings = Settings();
    settings.mono = c.mono;
    settings.eightBit = c.eightBit;
    settings.rate11k = c.r11k;
    format = outputFormatFor(settings);
    errorCode = 0;
    ASSERT_TRUE(createOutputFile(TestSupport::dosPath(tmp / "S.WAV")));
    writeWavHeader();
    appendSilence(c.ms);
    writeWavHeader();
    EXPECT_EQ(recordCount(), c.records) << c.ms;
    discardOutputFile();
  }
}

// Until it is committed the output is a file beside its target: discarding it
// leaves the target's old bytes and nothing else, committing puts the WAV in
// its place.
TEST(OutputFile, TargetChangesOnlyOnCommit) {
  TestSupport::TempDir tmp;
  settings = Settings();
  format = outputFormatFor(settings);
  errorCode = 0;
  TestSupport::writeFile(tmp / "OUT.WAV", "old bytes");
  for (bool commit : {false, true}) {
    ASSERT_TRUE(createOutputFile(TestSupport::dosPath(tmp / "OUT.WAV")));
    writeWavHeader();
    appendSilence(1000);
    writeWavHeader();
    ASSERT_EQ(errorCode, 0);
    EXPECT_EQ(TestSupport::readFile(tmp / "OUT.WAV"), "old bytes");
    if (commit)
      commitOutputFile();
    else
      discardOutputFile();
    discardOutputFile();  // as the exit procedure does after either
    EXPECT_EQ(TestSupport::readFile(tmp / "OUT.WAV").size(), commit ? 6u * 32768 : 9u);
    const auto entries = std::filesystem::directory_iterator(tmp.path());
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1) << commit;
  }
}

// Of more records than it holds the cache keeps the first ones; only a record
// that the file does not hold yet is written back when it leaves, and at the
// end every such record is, in record order.
TEST(RecordCache, KeepsTheFirstRecordsAndWritesBackWhatLeavesDirty) {
  RecordCache cache(2);
  std::vector<int64_t> written;
  const RecordCache::WriteBack note = [&](int64_t r, const uint8_t* bytes) {
    EXPECT_EQ(bytes[0], uint8_t(r));
    written.push_back(r);
  };
  std::array<uint8_t, recordSize> bytes{};
  auto put = [&](int64_t r, bool dirty) {
    bytes[0] = uint8_t(r);
    cache.put(r, bytes.data(), dirty, note);
  };
  put(7, true);
  put(3, false);
  put(9, false);  // behind both: not kept, and clean
  EXPECT_EQ(cache.find(9), nullptr);
  EXPECT_TRUE(written.empty());
  put(8, true);  // behind both: written at once
  EXPECT_EQ(written, std::vector<int64_t>{8});
  EXPECT_EQ(cache.find(8), nullptr);
  put(1, false);  // 7 leaves, dirty
  EXPECT_EQ(written, (std::vector<int64_t>{8, 7}));
  ASSERT_NE(cache.find(1), nullptr);
  EXPECT_EQ(cache.find(1)[0], 1);
  put(3, true);
  put(1, true);
  cache.flush(note);
  EXPECT_EQ(written, (std::vector<int64_t>{8, 7, 1, 3}));
  cache.flush(note);  // all clean now
  EXPECT_EQ(written.size(), 4u);
}

// A song longer than the records kept in memory: the mixer comes back to every
// record three times, in an order that has each of them leave memory in
// between, and the file ends up with every sum.
TEST(OutputFile, RecordsRevisitedBeyondWhatMemoryKeeps) {
  TestSupport::TempDir tmp;
  settings = Settings();
  settings.eightBit = true;
  settings.mono = true;
  errorCode = 0;
  settings.rate11k = true;
  format = outputFormatFor(settings);
  const int64_t records = 600;
  ASSERT_TRUE(createOutputFile(TestSupport::dosPath(tmp / "LONG.WAV")));
  writeWavHeader();
  appendSilence(1783292);  // 11.025 bytes a millisecond: 600 records
  writeWavHeader();
  ASSERT_EQ(recordCount(), records);
  for (int pass = 0; pass < 3; ++pass)
    for (int64_t k = 0; k < records + 40; ++k) {  // the last 40 go past the end
      const int64_t r = (k * 7) % (records + 40);
      uint8_t* held = holdRecord(r);
      held[100 + pass] = uint8_t(r % 100 + pass);
      changedRecord();
    }
  writeWavHeader();
  commitOutputFile();
  ASSERT_EQ(errorCode, 0);
  const std::string wav = TestSupport::readFile(tmp / "LONG.WAV");
  ASSERT_EQ(wav.size(), size_t(records + 40) * recordSize);
  for (int64_t r = 0; r < records + 40; ++r)
    for (int pass = 0; pass < 3; ++pass)
      ASSERT_EQ(uint8_t(wav[size_t(r * recordSize + 100 + pass)]), uint8_t(r % 100 + pass)) << r;
}
