/*
 * Tests buffered reading and writing on real files in a temporary directory: data that crosses the
 * buffer's end, writes and reads in turn, a failing device, and results that are abandoned or
 * committed. Calls report DOS error codes, 0 meaning success. TempDir is declared before the
 * BufferedFile that uses it, so the file object is destroyed before the directory is removed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/dos/dos.h"
#include "spectrum/bufferedfile/bufferedfile.h"

using Spectrum::BufferedFile;

namespace {

struct TempDir {
  std::string path;
  TempDir() {
    // mkdtemp fills in the six X's within this string, so it must be writable.
    std::string t = (std::filesystem::temp_directory_path() / "qlbuffered.XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string dos(const std::string& name) const { return dos::toDos(path + "/" + name); }
};

std::vector<uint8_t> pattern(size_t n) {
  std::vector<uint8_t> v(n);
  // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, byte 256 is 1.
  // Data put down at a wrong block would show.
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i * 7 + i / 251);
  return v;
}

}  // namespace

TEST(BufferedFile, WritesAndReadsAcrossTheBuffer) {
  TempDir dir;
  const auto data = pattern(3 * BufferedFile::bufferSize + 123);
  BufferedFile f;
  ASSERT_EQ(f.create(dir.dos("A.BIN")), 0);
  for (size_t i = 0; i < data.size(); i += 3) ASSERT_EQ(f.write(&data[i], std::min<size_t>(3, data.size() - i)), 0);
  EXPECT_EQ(f.size(), int64_t(data.size()));
  ASSERT_EQ(f.close(), 0);

  ASSERT_EQ(f.open(dir.dos("A.BIN"), dos::File::ReadWrite), 0);
  // Overwrite every other byte pair from the middle on, keeping the ones between.
  ASSERT_EQ(f.seek(100000), 0);
  const uint8_t mark[2] = {0xEE, 0xEE};
  // Writes and reads share one position, so each round moves on four bytes and 22000 rounds cover
  // 100000 to 187999.
  for (int i = 0; i < 22000; ++i) {
    ASSERT_EQ(f.write(mark, 2), 0);
    uint8_t skip[2];
    size_t got = 0;
    ASSERT_EQ(f.read(skip, 2, got), 0);
  }
  ASSERT_EQ(f.close(), 0);

  ASSERT_EQ(f.open(dir.dos("A.BIN"), dos::File::ReadOnly), 0);
  std::vector<uint8_t> back(data.size() + 10);
  size_t got = 0;
  // Asks for ten bytes more than there are: a short read is no error, and got tells the true
  // length.
  ASSERT_EQ(f.read(back.data(), back.size(), got), 0);
  ASSERT_EQ(got, data.size());
  EXPECT_TRUE(f.eof());
  for (size_t i = 0; i < data.size(); ++i) {
    const bool marked = i >= 100000 && i < 188000 && (i - 100000) % 4 < 2;
    ASSERT_EQ(back[i], marked ? 0xEE : data[i]) << i;
  }
  uint8_t b;
  EXPECT_FALSE(f.readByte(b));
}

TEST(BufferedFile, AFailedWriteIsKept) {
  TempDir dir;
  // On Linux /dev/full can be opened but refuses writes for lack of space, so the error comes only
  // when the buffer has to be emptied.
  std::filesystem::create_symlink("/dev/full", dir.path + "/FULL.BIN");
  BufferedFile f;
  ASSERT_EQ(f.create(dir.dos("FULL.BIN")), 0);
  const auto data = pattern(BufferedFile::bufferSize);
  EXPECT_EQ(f.write(data.data(), data.size()), 0);  // still in the buffer
  EXPECT_EQ(f.write(data.data(), 1), dos::errDiskWrite);
  EXPECT_EQ(f.error(), dos::errDiskWrite);
  EXPECT_EQ(f.seek(0), dos::errDiskWrite);
  EXPECT_EQ(f.close(), dos::errDiskWrite);
}

TEST(BufferedFile, AResultReplacesItsTargetOnlyWhenCommitted) {
  TempDir dir;
  const std::vector<uint8_t> previous = {1, 2, 3};
  const auto data = pattern(BufferedFile::bufferSize + 10);
  auto target = [&] {
    std::ifstream in(dir.path + "/OUT.BIN", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  auto writePrevious = [&] {
    std::ofstream(dir.path + "/OUT.BIN", std::ios::binary).write("\1\2\3", 3);
  };
  enum End { closed, destroyed, committed };
  for (End end : {closed, destroyed, committed}) {
    // Restores the old contents for each round. The block below destroys f before the checks,
    // which is all that ends the destroyed case.
    writePrevious();
    {
      BufferedFile f;
      ASSERT_EQ(f.createResult(dir.dos("OUT.BIN")), 0);
      EXPECT_EQ(target(), previous);
      ASSERT_EQ(f.write(data.data(), data.size()), 0);
      if (end == closed) EXPECT_EQ(f.close(), 0);
      if (end == committed) EXPECT_EQ(f.commit(), 0);
    }
    EXPECT_EQ(target(), end == committed ? data : previous) << end;
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/OUT.$$$")) << end;
  }
  // A result whose directory is missing is not made.
  BufferedFile f;
  EXPECT_NE(f.createResult(dir.dos("NODIR/OUT.BIN")), 0);
  EXPECT_NE(f.commit(), 0);
}
