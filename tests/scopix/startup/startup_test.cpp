/*
 * Checks the start-up steps that need no screen: scanning the command line, validating a 44-byte
 * WAV header and wording the error messages. The scan and the format functions put their results
 * into the global `program`, so a test resets it first and reads the fields afterwards. The header
 * check works on the bytes alone and returns the first error it meets. Error code 0 stands for
 * success.
 */
#include <gtest/gtest.h>

#include <array>

#include "scopix/startup/commandline.h"
#include "scopix/startup/messages.h"
#include "scopix/startup/wavcheck.h"
#include "scopix/state/scopixstate.h"
#include "songbake/wavheader.h"

using namespace Scopix;

namespace {

// One command line and the program state expected after it. In the position fields -1 means that
// no option gave a value.
struct LineCase {
  std::vector<std::string> words;
  bool goesOn;  // start-up continues after the scan
  // Independent of goesOn: a second file name or an unknown option sets an error, yet the scan
  // still returns true.
  int error;
  std::string wavName, tempDir;
  int32_t startSample, endSample;
  long double startTime, endTime;
  UnitMode mode;
};

const UnitMode ms = UnitMode::milliseconds, samples = UnitMode::samples;

TEST(ScopixCommandLine, WordsAndOptions) {
  // An option in the other unit cancels the earlier one: "/ss 10 /st 2.5" leaves startSample at -1
  // and the mode at milliseconds. "/TD" followed by "/SS" counts as a missing directory, since an
  // option is not taken as one. A name scanned before an error is kept.
  const LineCase cases[] = {
      {{"song"}, true, 0, "SONG.WAV", "", -1, -1, -1, -1, ms},
      {{"song.wv"}, true, 0, "SONG.WV", "", -1, -1, -1, -1, ms},
      {{"/td", "C:\\tmp\\x", "a"}, true, 0, "A.WAV", "C:\\tmp\\x\\", -1, -1, -1, -1, ms},
      {{"/TD", "t\\", "a"}, true, 0, "A.WAV", "t\\", -1, -1, -1, -1, ms},
      {{"a", "/ss", "10", "/ES", "20"}, true, 0, "A.WAV", "", 10, 20, -1, -1, samples},
      {{"a", "/ss", "10", "/st", "2.5"}, true, 0, "A.WAV", "", -1, -1, 2.5L, -1, ms},
      {{"a", "/st", "1", "/ss", "7"}, true, 0, "A.WAV", "", 7, -1, -1, -1, samples},
      {{"a", "b"}, true, errTooManyFilenames, "A.WAV", "", -1, -1, -1, -1, ms},
      {{"/x", "a"}, true, errUnknownOption, "", "", -1, -1, -1, -1, ms},
      {{"/TD"}, true, errNoTempDir, "", "", -1, -1, -1, -1, ms},
      {{"x", "/TD", "/SS", "1"}, true, errNoTempDir, "X.WAV", "", -1, -1, -1, -1, ms},
      {{"/SS", "-1", "a"}, false, errStartSample, "", "", -1, -1, -1, -1, ms},
      {{"a", "/SS", "x1"}, false, errStartSample, "A.WAV", "", -1, -1, -1, -1, ms},
      {{"a", "/ES"}, false, errEndSample, "A.WAV", "", -1, -1, -1, -1, ms},
      {{"a", "/ST", "-0.5"}, false, errStartTime, "A.WAV", "", -1, -1, -1, -1, ms},
      {{"a", "/ET", "1e"}, false, errEndTime, "A.WAV", "", -1, -1, -1, -1, ms},
      {{"a*b"}, false, errIllegalFilename, "", "", -1, -1, -1, -1, ms},
  };
  for (const LineCase& c : cases) {
    std::string shown;
    for (auto& w : c.words) shown += w + " ";
    // Without the reset, names and positions of the previous case would still be set.
    program = ProgramState{};
    EXPECT_EQ(scanCommandLine(c.words), c.goesOn) << shown;
    EXPECT_EQ(program.errorCode, c.error) << shown;
    EXPECT_EQ(program.wavName, c.wavName) << shown;
    // The directory is compared just where start-up continues; in the other rows its column is not
    // checked.
    if (c.goesOn) {
      EXPECT_EQ(program.tempDir, c.tempDir) << shown;
    }
    EXPECT_EQ(program.startSample, c.startSample) << shown;
    EXPECT_EQ(program.endSample, c.endSample) << shown;
    EXPECT_EQ(program.startTime, c.startTime) << shown;
    EXPECT_EQ(program.endTime, c.endTime) << shown;
    EXPECT_EQ(program.unitMode, c.mode) << shown;
  }
}

// A valid header, which the tests then change in chosen bytes.
std::array<uint8_t, 44> header(int channels, uint32_t rate, int bits) {
  return WavHeader::encode(channels, rate, bits, 100);
}

TEST(ScopixWavCheck, FirstFailureDecides) {
  struct Case {
    const char* what;
    // Offset of the byte to replace; the rest of the header stays valid, so the error can be
    // traced to this byte.
    int at;
    uint8_t value;
    int error;
  };
  // "accepted" writes the R that is already there. Numbers are stored low byte first: 44100 is
  // 0xAC44, so 0x45 at offset 24 makes it 44101, and a 1 at offset 23 turns one channel into 257.
  const Case cases[] = {
      {"accepted", 0, 'R', 0},
      {"RIFF", 0, 'X', errNotWav},
      {"WAVE", 8, 'X', errNotWav},
      {"fmt ", 15, 'X', errNotWav},
      {"format tag", 20, 3, errNotWav},
      {"format tag high byte", 21, 1, errNotWav},
      {"data", 36, 'X', errDataFormat},
      {"three channels", 22, 3, errChannels},
      {"channel high byte", 23, 1, errChannels},
      {"rate", 24, 0x45, errSampleRate},
      {"24 bits", 34, 24, errWordLength},
      {"byte 35 is not looked at", 35, 1, 0},
  };
  for (const Case& c : cases) {
    auto h = header(1, 44100, 8);
    h[size_t(c.at)] = c.value;
    EXPECT_EQ(checkWavHeader(h.data()), c.error) << c.what;
  }
  auto h = header(1, 44100, 8);
  // Two faults at once show the order of the checks.
  h[36] = 'X';
  h[22] = 5;
  EXPECT_EQ(checkWavHeader(h.data()), errDataFormat);  // data tag before channels
}

TEST(ScopixWavCheck, ByteRateMustMatchTheFormat) {
  program = ProgramState{};
  auto h = header(2, 22050, 16);
  takeWavFormat(h.data());
  // 16 bits count 2 and stereo counts 1.
  EXPECT_EQ(program.sampleFormat, 3);
  EXPECT_EQ(checkByteRate(h.data()), 0);
  // The right value is 22050 * 2 channels * 2 bytes = 88200; half of it must be refused.
  WavHeader::putU32(&h[28], 44100);
  takeWavFormat(h.data());
  EXPECT_EQ(checkByteRate(h.data()), errByteRate);
  auto m8 = header(1, 11025, 8);
  takeWavFormat(m8.data());
  EXPECT_EQ(program.sampleFormat, 0);
  // One channel of one byte; the byte rate is then the sample rate, 11025.
  EXPECT_EQ(blockBytes(), 1);
  EXPECT_EQ(checkByteRate(m8.data()), 0);
}

TEST(ScopixMessages, NamedFilesContinueOnAnIndentedLine) {
  // The name moves to a new line behind ten blanks, while the message that begins with the name
  // stays on one line.
  EXPECT_EQ(startupErrorMessage(errCannotOpen, "A.WAV"), "Can not open input file\n\r          A.WAV.");
  EXPECT_EQ(startupErrorMessage(errNotWav, "A.WAV"), "A.WAV is not a WAV file.");
  EXPECT_EQ(startupErrorMessage(errByteRate, "B.WAV"),
            "Invalid data transfer rate value in\n\r          B.WAV.");
}

}  // namespace
