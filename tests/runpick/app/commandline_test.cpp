/*
 * Checks how the words of the command line become a Parameters record, and how a temporary
 * directory name is completed to an absolute one with a closing backslash.
 */
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "runpick/app/commandline.h"
#include "tests/support/testsupport.h"

using namespace Runpick;

TEST(RunpickCommandLine, ErrorsAndOptions) {
  struct Case {
    std::vector<std::string> words;
    int error;
    std::string menu;
  };
  // Options match in either case and the menu name is upper-cased. A name is still returned beside
  // an error, and "/NS" after "/TD" is not accepted as the directory.
  const Case cases[] = {
      {{}, errNoParameters, ""},
      {{"/TD"}, errNoTempDir, ""},
      {{"/ns"}, errNoMenuName, ""},
      {{"/X", "MAIN", "EXTRA"}, errTooManyParameters, "MAIN"},
      {{"MAIN", "/X"}, errUnknownOption, "MAIN"},
      {{"/TD", "/NS", "main"}, errNoTempDir, "MAIN"},
      {{"main", "/ns"}, 0, "MAIN"},
      {{"/td", "d:\\x", "menus\\main"}, 0, "MENUS\\MAIN"},
  };
  for (const Case& c : cases) {
    Parameters p = examineParameters(c.words);
    EXPECT_EQ(p.errorCode, c.error) << testing::PrintToString(c.words);
    EXPECT_EQ(p.menuName, c.menu) << testing::PrintToString(c.words);
  }
  Parameters p = examineParameters({"main", "/ns"});
  EXPECT_TRUE(p.noSaver && p.standAlone);
  p = examineParameters({"/td", "d:\\x", "main"});
  EXPECT_FALSE(p.noSaver || p.standAlone);
  EXPECT_EQ(p.tempDir, "d:\\x");  // the value is taken as written
}

TEST(RunpickCommandLine, TempDirIsMadeAbsolute) {
  TestSupport::TempDir tmp;
  // Relative names are completed from the current directory, so the test moves to a known one
  // first.
  ASSERT_EQ(dos::changeDir(TestSupport::dosPath(tmp.path())), 0);
  std::string here = TestSupport::dosPath(tmp.path());
  EXPECT_EQ(absoluteTempDir(""), here + "\\TEMP\\");
  EXPECT_EQ(absoluteTempDir("work"), here + "\\work\\");
  EXPECT_EQ(absoluteTempDir("C:\\x\\"), "C:\\x\\");
  // Drive D: is mapped for this one check and unset again, so later tests in the process do not
  // inherit it.
  setenv("QL_DRIVE_D", tmp.path().c_str(), 1);
  EXPECT_EQ(absoluteTempDir("d:\\x"), "D:\\x\\");
  unsetenv("QL_DRIVE_D");
}
