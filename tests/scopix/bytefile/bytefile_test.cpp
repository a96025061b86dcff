/*
 * Checks buffered byte and word access to one input and one output channel against real files on
 * disk. The fixture resets the channels and enters a temporary tree, so the tests open files by
 * bare names and then compare the disk contents through the same tree. Several tests change or
 * measure the file between two calls, which shows whether a byte came from the window in memory or
 * from the disk. Output has to be closed before its contents are compared, because the last window
 * is still in memory until then.
 */
#include "scopix/bytefile/bytefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "tests/support/temptree.h"
#include "tools/wav/wavwriter.h"

using namespace ByteFile;

namespace {

// The values count up from `first` and wrap after 255: bytes(3, 254) gives FE FF 00. A byte's
// value thus tells its offset modulo 256.
std::string bytes(size_t n, int first = 0) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += char((first + i) & 0xFF);
  return s;
}

// Overwrites bytes of a file on disk behind the channels' backs.
void patchOnDisk(const std::string& host, std::streamoff at, const std::string& text) {
  // `in` together with `out` opens the file without emptying it; `out` alone would truncate it and
  // lose the bytes around the patch.
  std::fstream f(host, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f << text;
}

class ByteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    byteFileInit();
    tree.enter();
  }
  // Runs whether or not the test opened or already closed a channel, so both close calls must
  // accept a channel that is not open.
  void TearDown() override {
    closeInputFile();
    closeOutputFile();
  }
  TempTree tree;
};

}  // namespace

TEST_F(ByteFileTest, ReadsBytesUpToTheEnd) {
  tree.file("EIGHT.BIN", bytes(8, 1));
  // The file was made as EIGHT.BIN: names are found without regard to case.
  ASSERT_TRUE(openInputFile("eight.bin", false));
  EXPECT_EQ(inputSize(), 8);
  for (int i = 1; i <= 8; ++i) {
    uint8_t v = 0;
    readInputByte(v);
    EXPECT_EQ(v, i);
    // The end is reported as soon as the eighth byte has been taken, not after a read that fails.
    EXPECT_EQ(inputEof(), i == 8);
  }
  // A marker value: a read at the end must leave the variable as it was.
  uint8_t v = 0xAA;
  readInputByte(v);
  EXPECT_EQ(v, 0xAA);
  EXPECT_TRUE(inputEof());
}

TEST_F(ByteFileTest, SeekingToTheSizeSetsEofAndKeepsTheWindow) {
  tree.file("BIG.BIN", bytes(20000));
  ASSERT_TRUE(openInputFile("BIG.BIN", false));
  seekInput(inputSize());
  EXPECT_TRUE(inputEof());
  // Makes a reload visible: if seeking to the end and back had loaded the window again, the next
  // read would give 0x7F instead of 0.
  patchOnDisk(tree.path("BIG.BIN"), 0, "\x7F");
  seekInput(0);
  EXPECT_FALSE(inputEof());
  uint8_t v = 0xAA;
  readInputByte(v);
  EXPECT_EQ(v, 0);  // still the first window as loaded at open
  seekInput(19999);
  readInputByte(v);
  EXPECT_EQ(v, 19999 & 0xFF);
  EXPECT_TRUE(inputEof());
}

TEST_F(ByteFileTest, WritesEachWindowWhenLeftAndTheRestAtClose) {
  ASSERT_TRUE(openOutputFile("OUT.BIN", true));
  // In a new file position 0 equals size 0, so the channel starts at its end.
  EXPECT_TRUE(outputEof());
  std::string data = bytes(windowSize + windowSize / 2, 3);
  for (size_t i = 0; i < data.size(); ++i) {
    // The first window is full here but still in memory; the write of the byte after it sends the
    // window to disk, so the size jumps from 0 to windowSize within one call.
    if (i == size_t(windowSize)) {
      EXPECT_EQ(std::filesystem::file_size(tree.path("OUT.BIN")), 0u);
    }
    writeOutputByte(uint8_t(data[i]));
    if (i == size_t(windowSize)) {
      EXPECT_EQ(std::filesystem::file_size(tree.path("OUT.BIN")), size_t(windowSize));
    }
  }
  // The size counts the half window that has not reached the disk yet.
  EXPECT_EQ(outputSize(), int32_t(data.size()));
  closeOutputFile();
  EXPECT_EQ(tree.read("OUT.BIN"), data);
}

TEST_F(ByteFileTest, RewritesInsideTheWindow) {
  ASSERT_TRUE(openOutputFile("OUT.BIN", true));
  for (int i = 0; i < 50; ++i) writeOutputByte(uint8_t(i));
  seekOutput(40);
  EXPECT_FALSE(outputEof());
  for (int i = 0; i < 4; ++i) writeOutputByte(0xE0);
  EXPECT_FALSE(outputEof());
  closeOutputFile();
  std::string expected = bytes(50);
  expected.replace(40, 4, 4, '\xE0');
  EXPECT_EQ(tree.read("OUT.BIN"), expected);

  // An existing file: the header fields are patched by seeking back.
  ASSERT_TRUE(openOutputFile("OUT.BIN", false));
  // With `false` the old contents stay, so the size starts at 50 and not at 0.
  EXPECT_EQ(outputSize(), 50);
  // Position 50 is just past the last byte, so the next write makes the file 51 bytes long.
  seekOutput(50);
  writeOutputByte(0x99);
  seekOutput(4);
  writeOutputByte(0x11);
  closeOutputFile();
  expected[4] = 0x11;
  EXPECT_EQ(tree.read("OUT.BIN"), expected + "\x99");
}

// A result file takes its name's place only when it is closed: until then, and
// when it is discarded, the old file stays as it was.
TEST_F(ByteFileTest, ResultFileReplacesItsNameWhenClosed) {
  tree.file("TEMP.WAV", "old");
  ASSERT_TRUE(openOutputResult("TEMP.WAV"));
  // Two windows and 10 bytes: the seek back to 4 has to save the third window and load the first
  // one again.
  std::string data = bytes(windowSize * 2 + 10, 5);
  for (char c : data) writeOutputByte(uint8_t(c));
  seekOutput(4);  // back into the first window, which comes back from the file
  writeOutputByte(0xAB);
  EXPECT_EQ(tree.read("TEMP.WAV"), "old");
  closeOutputFile();
  data[4] = char(0xAB);
  EXPECT_EQ(tree.read("TEMP.WAV"), data);
  EXPECT_FALSE(tree.exists("TEMP.$$$"));

  ASSERT_TRUE(openOutputResult("TEMP.WAV"));
  // One byte more than a window, so the discard happens after output has already outgrown the
  // buffer.
  for (int i = 0; i < windowSize + 1; ++i) writeOutputByte(1);
  discardOutputResult();
  // Closing after a discard must not put the dropped data under the name.
  closeOutputFile();
  EXPECT_EQ(tree.read("TEMP.WAV"), data);
  EXPECT_FALSE(tree.exists("TEMP.$$$"));

  EXPECT_FALSE(openOutputResult("NODIR\\TEMP.WAV"));
  tree.dir("SUB");
  EXPECT_FALSE(openOutputResult("SUB"));
}

TEST_F(ByteFileTest, BytesSkippedOverAreZeros) {
  ASSERT_TRUE(openOutputFile("FULL.BIN", true));
  // Fills the window buffer with 0xFF first; a gap that is not cleared would show these leftovers
  // in GAP.BIN.
  for (int i = 0; i < 100; ++i) writeOutputByte(0xFF);
  closeOutputFile();
  ASSERT_TRUE(openOutputFile("GAP.BIN", true));
  seekOutput(10);
  EXPECT_TRUE(outputEof());
  writeOutputByte(0x55);
  // Leaves the first window and lands at offset 20 of the second, so the gap spans a window
  // boundary.
  seekOutput(windowSize + 20);
  writeOutputByte(0x66);
  EXPECT_EQ(outputSize(), windowSize + 21);
  closeOutputFile();
  std::string expected(size_t(windowSize + 21), '\0');
  expected[10] = 0x55;
  expected[size_t(windowSize + 20)] = 0x66;
  EXPECT_EQ(tree.read("GAP.BIN"), expected);
}

TEST_F(ByteFileTest, ReadsWordsWithinAndAcrossWindows) {
  std::vector<int16_t> samples;
  for (int i = 0; i < 4000; ++i) samples.push_back(int16_t(i * 7 - 9000));
  ASSERT_TRUE(Fixtures::writeWav(tree.path("S16.WAV"), 1, 22050, 16, samples));
  ASSERT_TRUE(openInputFile("S16.WAV", false));
  seekInput(44);
  for (int i = 0; i < 3; ++i) {
    uint16_t w = 0;
    readInputWord(w);
    EXPECT_EQ(int16_t(w), samples[size_t(i)]);
  }
  // The window's last word comes from the buffer; the next one from a reload.
  patchOnDisk(tree.path("S16.WAV"), windowSize - 2, "\x01\x02\x03\x04");
  seekInput(windowSize - 2);
  uint16_t w = 0;
  readInputWord(w);
  EXPECT_EQ(int16_t(w), samples[size_t((windowSize - 2 - 44) / 2)]);
  readInputWord(w);
  // The bytes 03 04 lie at windowSize on disk and are read low byte first.
  EXPECT_EQ(w, 0x0403);
  seekInput(45);  // an odd position reads the word it lies in
  readInputWord(w);
  EXPECT_EQ(int16_t(w), samples[0]);
}

TEST_F(ByteFileTest, WordAtAnOddLastByteIsEndOfFile) {
  tree.file("ODD.BIN", bytes(45));
  ASSERT_TRUE(openInputFile("ODD.BIN", false));
  seekInput(42);
  uint16_t w = 0;
  readInputWord(w);
  // Offsets 42 and 43 hold 2A and 2B. The single byte at 44 is left, so this is not yet the end,
  // but it cannot fill another word.
  EXPECT_EQ(w, 0x2B2A);
  EXPECT_FALSE(inputEof());
  w = 0x1234;
  readInputWord(w);
  EXPECT_EQ(w, 0x1234);
  EXPECT_TRUE(inputEof());
}

TEST_F(ByteFileTest, OpenFailsWithoutAFile) {
  tree.dir("SUB");
  EXPECT_FALSE(openInputFile("NOFILE.BIN", false));
  EXPECT_FALSE(openInputFile("SUB", false));
  EXPECT_FALSE(openOutputFile("NODIR\\OUT.BIN", true));
  EXPECT_FALSE(tree.exists("NOFILE.BIN"));
  // The channel stays closed: reading from it is a run-time error.
  char name[] = "probe";
  char* argv[] = {name, nullptr};
  // runProgram hands the run-time error back as an exit code, so the test itself goes on.
  int code = dos::runProgram(1, argv, [] {
    uint8_t v = 0;
    readInputByte(v);
  });
  EXPECT_EQ(code, dos::errFileNotOpen);
}

TEST_F(ByteFileTest, InputOpensReadOnlyFiles) {
  tree.file("RO.WAV", bytes(8, 1));
  // The child may run under another user id, which needs the right to pass through the directory
  // to reach the file.
  chmod(tree.root().c_str(), 0755);
  chmod(tree.path("RO.WAV").c_str(), 0444);
  // Root may write any file, so the check runs as an ordinary user.
  pid_t pid = fork();
  if (pid == 0) {
    // Only the child gives up its rights. It leaves through _exit, which skips the exit handlers
    // and stream buffers copied from the parent, and its codes 2, 3 and 4 tell which step failed.
    if (getuid() == 0 && setuid(65534) != 0) _exit(2);
    uint8_t v = 0;
    if (!openInputFile("RO.WAV", false)) _exit(3);
    readInputByte(v);
    closeInputFile();
    _exit(v == 1 ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
