/*
 * Runs NAMEPART.EXE from TEMP and checks its output: directory and extension go, the name is cut
 * to eight characters, and its case stays as typed.
 */
#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

TEST(Namepart, PrintsTheNamePartOfTheExpandedPath) {
  TestSupport::SuiteCopy s;
  TestSupport::writeFile(s / "TEMP/mysong.lst", "");
  struct Case { const char* arg; const char* out; };
  const Case cases[] = {
      {"C:\\SONGS\\MYSONG.MID", "MYSONG\r\n"},
      {"mysong.lst", "mysong\r\n"},
      {"..\\TEMP\\.\\VERYLONGNAME.TXT", "VERYLONG\r\n"},
      {"C:\\SONGS\\", "\r\n"},
      {"", "TEMP\r\n"},  // the current directory
  };
  for (const Case& c : cases) {
    // The second argument must have no effect on the output.
    auto r = TestSupport::run(s.exe("NAMEPART.EXE"), {c.arg, "ignored"}, s / "TEMP");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, c.out) << c.arg;
  }
}
