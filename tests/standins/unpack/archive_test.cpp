/*
 * Builds archives by hand and by packing, unpacks them into a temporary directory and compares the
 * result. Unpacking returns an empty string on success and otherwise an error text. A hand-made
 * archive is a header line, then a line "F size path" followed directly by the bytes of the entry.
 */
#include "standins/unpack/archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/testsupport.h"

using TestSupport::TempDir;
using TestSupport::exists;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

struct Case {
  const char* what;
  std::string archive;
  std::string error;
};

}  // namespace

TEST(Unpack, EntrySizesAreCheckedAgainstTheArchive) {
  const std::string head = "QLPACK 1\n";
  // 4294967296 is 2^32, which would become 0 in 32 bits, and the 26-digit size does not fit 64
  // bits; both must still count as more than the three bytes left.
  const Case cases[] = {
      {"exact size", head + "F 3 a.txt\nabc", ""},
      {"empty file", head + "F 0 a.txt\n", ""},
      {"one byte short", head + "F 4 a.txt\nabc", "archive cut short"},
      {"4 GB claimed", head + "F 4294967296 a.txt\nabc", "archive cut short"},
      {"12 digits", head + "F 999999999999 a.txt\nabc", "archive cut short"},
      {"past 64 bits", head + "F 99999999999999999999999999 a.txt\nabc", "archive cut short"},
      {"not a number", head + "F 3x a.txt\nabc", "bad entry"},
      {"no digits", head + "F  a.txt\nabc", "bad entry"},
      {"leaving the directory", head + "F 3 ../a.txt\nabc", "bad entry ../a.txt"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    writeFile(tmp / "A.DAT", c.archive);
    EXPECT_EQ(Archive::unpack(tmp / "A.DAT", tmp / "out"), c.error) << c.what;
    EXPECT_EQ(exists(tmp / "out/a.txt"), c.error.empty()) << c.what;
  }
}

TEST(Unpack, LargeEntriesArriveWhole) {
  TempDir tmp;
  std::string big;
  for (int i = 0; i < 200000; ++i) big += char('a' + i % 26);
  std::filesystem::create_directories(tmp / "src/sub");
  writeFile(tmp / "src/sub/big.bin", big);
  // With two entries, a length miscounted for one would spoil whichever follows it.
  writeFile(tmp / "src/next.txt", "after");
  ASSERT_TRUE(Archive::pack(tmp / "src", tmp / "A.DAT"));
  ASSERT_EQ(Archive::unpack(tmp / "A.DAT", tmp / "out"), "");
  EXPECT_EQ(readFile(tmp / "out/sub/big.bin"), big);
  EXPECT_EQ(readFile(tmp / "out/next.txt"), "after");
}
