// A render in a scratch directory: the suite root's WAV and Song folders, a
// fresh XMS driver and the program's state back at its defaults.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/xmsdriver.h"
#include "platform/xms/xmshost.h"
#include "songbake/instrumentline.h"
#include "songbake/noteblock.h"
#include "songbake/notestate.h"
#include "songbake/outputfile.h"
#include "songbake/sampleloader.h"
#include "songbake/songbake.h"
#include "songbake/xmsblocks.h"
#include "tools/wav/wavwriter.h"

namespace fs = std::filesystem;

// Bytes that differ from their neighbours, so that moved or repeated bytes show.
inline std::vector<uint8_t> pattern(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t((i * 7 + i / 256) % 256);
  return b;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    char pattern[] = "/tmp/songbake-render-XXXXXX";
    dir_ = mkdtemp(pattern);
    fs::current_path(dir_);
    fs::create_directory("WAV");
    fs::create_directory("Song");
    fs::create_directory("LST");
    unsetenv("QL_XMS");
    XmsHost::reset();
    XmsDriver::xmsInit();
    using namespace Songbake;
    errorCode = 0;
    settings = Settings();
    useFormat("");
    xmsBlocks = XmsBlocks();
    instrument = InstrumentParams();
    notePositions = NotePositions();
    note = NoteState();
    sample = SampleInfo();
  }

  void TearDown() override {
    Songbake::freeHeldXmsBlocks();
    Songbake::discardOutputFile();
    fs::current_path(home_);
    fs::remove_all(dir_);
  }

  // Output format from options: "M" mono, "8" 8 bits, "11"/"22" the rate.
  void useFormat(const std::string& options) {
    using namespace Songbake;
    settings.mono = options.find('M') != std::string::npos;
    settings.eightBit = options.find('8') != std::string::npos;
    settings.rate11k = options.find("11") != std::string::npos;
    settings.rate22k = options.find("22") != std::string::npos;
    format = outputFormatFor(settings);
  }

  static void writeSample(const std::string& name, int channels, uint32_t rate, int bits,
                          const std::vector<uint8_t>& data) {
    ASSERT_TRUE(Fixtures::writeWavBytes("WAV/" + name + ".WAV", channels, rate, bits, data));
  }

  static std::vector<uint8_t> readBlock(uint16_t handle, uint32_t offset, uint32_t length) {
    std::vector<uint8_t> bytes(length);
    EXPECT_TRUE(Songbake::copyFromBlock(handle, offset, bytes.data(), length));
    return bytes;
  }

  static std::vector<uint8_t> masterBytes() {
    return readBlock(Songbake::xmsBlocks.masterHandle, 0, Songbake::xmsBlocks.masterLength);
  }

  static std::vector<uint8_t> noteBytes() {
    return readBlock(Songbake::xmsBlocks.noteHandle, 0, Songbake::xmsBlocks.noteLength);
  }

  // A note block holding `bytes` (even length), its positions left to the test.
  static void useNoteBlock(const std::vector<uint8_t>& bytes) {
    using namespace Songbake;
    uint16_t h = 0;
    ASSERT_TRUE(allocateBlock(int64_t(bytes.size()) / 1024 + 5, h));
    xmsBlocks.noteHandle = h;
    xmsBlocks.noteHeld = true;
    xmsBlocks.noteLength = uint32_t(bytes.size());
    xmsBlocks.noteSize = uint32_t((bytes.size() / 1024 + 5) * 1024);
    ASSERT_TRUE(fillBlock(h, 0, xmsBlocks.noteSize, format.zeroLevel));
    ASSERT_TRUE(copyToBlock(h, 0, bytes.data(), uint32_t(bytes.size())));
  }

  // An output file of `records` silent records.
  static void useOutputFile(int records) {
    using namespace Songbake;
    ASSERT_TRUE(createOutputFile("Song\\OUT.WAV"));
    output.buffer.fill(format.zeroLevel);
    for (int r = 0; r < records; ++r) ASSERT_TRUE(writeRecord(r));
  }

  // The bytes of the output file from data position q on.
  static std::vector<uint8_t> outputBytes(int64_t q, size_t n) {
    using namespace Songbake;
    std::vector<uint8_t> bytes;
    int64_t p = q + 44;
    while (bytes.size() < n) {
      output.buffer.fill(0xEE);
      readRecord(p / recordSize);
      for (size_t at = size_t(p % recordSize); at < size_t(recordSize) && bytes.size() < n; ++at, ++p)
        bytes.push_back(output.buffer[at]);
    }
    return bytes;
  }

 private:
  fs::path home_;
  std::string dir_;
};
