#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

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
