#include <gtest/gtest.h>

#include "runpick/keyslot/keyslotfile.h"
#include "tests/support/testsupport.h"

using namespace KeySlotFile;
using TestSupport::dosPath;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

KeySlots titled() {
  KeySlots s;
  for (int i = 0; i < slotCount; ++i) s[size_t(i)].title = "File #" + std::to_string(i + 1);
  return s;
}

}  // namespace

TEST(KeySlotFile, ReadingMatchesTrimmedTitlesExactly) {
  TestSupport::TempDir tmp;
  writeFile(tmp / "FNDELTA.TXT",
            "  File #2  \r\n  two\r\n"
            "file #3\r\nlower\r\n"
            "File #4\r\n12345678901234567890\r\n"
            "File #1\r\nA\r\n"
            "Unknown\r\nx\r\n"
            "File #1\r\nB\r\n"
            "File #5\r\n");
  KeySlots s = titled();
  s[4].value = "cleared";
  readKeySlotFile(dosPath(tmp / "fndelta.txt"), s);
  EXPECT_EQ(s[1].value, "  two");               // leading blanks of a value are kept
  EXPECT_EQ(s[2].value, "");                    // titles are case-sensitive
  EXPECT_EQ(s[3].value, "123456789012345");     // values are cut to 15 characters
  EXPECT_EQ(s[0].value, "B");                   // a later pair wins
  EXPECT_EQ(s[4].value, "");                    // a last title without value clears its slot
  readKeySlotFile(dosPath(tmp / "MISSING.TXT"), s);  // a missing file is no error
  EXPECT_EQ(s[0].value, "B");
}

TEST(KeySlotFile, WritingAllOrOnlyTheFilledSlots) {
  TestSupport::TempDir tmp;
  KeySlots s = titled();
  s[1].value = "SONG";
  s[6].value = "44100";
  writeFilledSlots(dosPath(tmp / "MENU.INI"), s);
  EXPECT_EQ(readFile(tmp / "MENU.INI"), "File #2\r\nSONG\r\nFile #7\r\n44100\r\n");
  writeAllSlots(dosPath(tmp / "FNDELTA.TXT"), s);
  std::string all = readFile(tmp / "FNDELTA.TXT");
  size_t lines = 0;
  for (char c : all) lines += c == '\n';
  EXPECT_EQ(lines, 20u);
  KeySlots back = titled();
  readKeySlotFile(dosPath(tmp / "FNDELTA.TXT"), back);
  for (int i = 0; i < slotCount; ++i) EXPECT_EQ(back[size_t(i)].value, s[size_t(i)].value);
}
