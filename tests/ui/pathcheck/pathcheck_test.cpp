/*
 * Checks how checkPath splits and completes DOS names, using temporary host trees that environment
 * variables map to drive letters. The fixture builds the tree and enters D:\A\WORK before a test;
 * check() then collects the result bits and the split parts in one Checked. Relative names resolve
 * against that current directory, so the table tests also confirm that it is unchanged afterwards.
 */
#include "ui/pathcheck/pathcheck.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dos/dos.h"
#include "tests/support/temptree.h"

using namespace PathCheck;

namespace {

struct Checked {
  int result;
  std::string drive, dir, fname, ext, full;
};

Checked check(const std::string& name, int mode = 0) {
  Checked c;
  c.result = checkPath(name, mode, c.drive, c.dir, c.fname, c.ext, c.full);
  return c;
}

const int dirAttr = directoryFound;  // attribute 10h in bits 8-14

// Drive D: is the tree; the current directory is D:\A\WORK with SUB below it,
// X.TXT in D:\A and PROG.EXE in WORK. Drive E: is a second, empty tree.
class PathCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.dir("A/WORK/SUB");
    tree.file("A/X.TXT", "x");
    tree.file("A/WORK/PROG.EXE", "p");
    other.dir("");
    // These variables tie a drive letter to a host directory. R: gets none here, and the
    // errNoDrive case relies on that.
    setenv("QL_DRIVE_D", tree.root().c_str(), 1);
    setenv("QL_DRIVE_E", other.root().c_str(), 1);
    tree.enter("A/WORK");
  }
  void TearDown() override {
    unsetenv("QL_DRIVE_D");
    unsetenv("QL_DRIVE_E");
    // Only one test sets Q:. Unsetting a variable that does not exist does no harm, so the
    // teardown can do it after every test.
    unsetenv("QL_DRIVE_Q");
  }
  TempTree tree, other;
};

}  // namespace

TEST_F(PathCheckTest, ClassifiesAndCompletesNames) {
  struct Case {
    const char* name;
    int mode;
    int result;
    const char* dir;
    const char* fname;
    const char* ext;
    const char* full;
  };
  // Each dot after the first climbs one level, so "SUB\..." goes from D:\A\WORK\SUB up two levels
  // to D:\A. A bare "sub" that names a directory moves into the directory part, unless keepDirName
  // leaves it as a file name without attribute bits. Longer names are cut to 8 and 3 characters:
  // ABCDEFGHIJK.LMNO becomes ABCDEFGH.LMN.
  const Case cases[] = {
      {"", 0, dirAttr, "\\A\\WORK\\", "", "", "D:\\A\\WORK\\"},
      {"  \td:", 0, driveGiven | dirAttr, "\\A\\WORK\\", "", "", "D:\\A\\WORK\\"},
      {"E:", 0, driveGiven | dirAttr, "\\", "", "", "E:\\"},
      {"..\\X.TXT", 0, dirGiven | nameGiven | extGiven | fileFound, "\\A\\", "X", ".TXT",
       "D:\\A\\X.TXT"},
      {"prog.exe", 0, nameGiven | extGiven | fileFound, "\\A\\WORK\\", "prog", ".exe",
       "D:\\A\\WORK\\prog.exe"},
      {"NOFILE.TXT", 0, nameGiven | extGiven, "\\A\\WORK\\", "NOFILE", ".TXT",
       "D:\\A\\WORK\\NOFILE.TXT"},
      {"SUB\\...", 0, dirGiven | dirAttr, "\\A\\", "", "", "D:\\A\\"},
      {"SUB/.", 0, dirGiven | dirAttr, "\\A\\WORK\\SUB\\", "", "", "D:\\A\\WORK\\SUB\\"},
      {"..", 0, dirGiven | dirAttr, "\\A\\", "", "", "D:\\A\\"},
      {"\\", 0, dirGiven | dirAttr, "\\", "", "", "D:\\"},
      {"*.TXT", 0, wildcardGiven | nameGiven | extGiven, "\\A\\WORK\\", "*", ".TXT",
       "D:\\A\\WORK\\*.TXT"},
      {"X.T?T", 0, wildcardGiven | nameGiven | extGiven, "\\A\\WORK\\", "X", ".T?T",
       "D:\\A\\WORK\\X.T?T"},
      {"sub", 0, dirGiven | dirAttr, "\\A\\WORK\\SUB\\", "", "", "D:\\A\\WORK\\SUB\\"},
      {"SUB", keepDirName, nameGiven, "\\A\\WORK\\", "SUB", "", "D:\\A\\WORK\\SUB"},
      {"ABCDEFGHIJK.LMNO", 0, nameGiven | extGiven, "\\A\\WORK\\", "ABCDEFGH", ".LMN",
       "D:\\A\\WORK\\ABCDEFGH.LMN"},
      {"D:\\A\\WORK\\SUB\\..\\PROG.EXE", 0, driveGiven | dirGiven | nameGiven | extGiven | fileFound,
       "\\A\\WORK\\", "PROG", ".EXE", "D:\\A\\WORK\\PROG.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Checked r = check(c.name, c.mode);
    EXPECT_EQ(r.result, c.result);
    // Only the "E:" case starts with a capital E. The empty name yields its terminating zero here,
    // and a typed "d:" must still come back as "D:".
    EXPECT_EQ(r.drive, c.name[0] == 'E' ? "E:" : "D:");
    EXPECT_EQ(r.dir, c.dir);
    EXPECT_EQ(r.fname, c.fname);
    EXPECT_EQ(r.ext, c.ext);
    EXPECT_EQ(r.full, c.full);
  }
  EXPECT_EQ(dos::currentDir(), "D:\\A\\WORK");
}

TEST_F(PathCheckTest, ErrorsEmptyTheFullPath) {
  // Q: has a variable but its directory does not exist, which must give errCriticalError. R: has
  // no variable at all and gives errNoDrive.
  setenv("QL_DRIVE_Q", (tree.root() + "/no-disk-in-drive").c_str(), 1);
  struct Case {
    std::string name;
    int result;
  };
  // A file used as a directory, as in PROG.EXE\X, gives the same code as a missing directory. The
  // too long name has 67 + 2 = 69 characters.
  const Case cases[] = {
      {"SUB\\..X", errDots},
      {"...A", errDots},
      {"1:X", errDriveLetter},
      {"R:X", errNoDrive},
      {"NOSUCH\\X.TXT", errBadDir},
      {"PROG.EXE\\X", errBadDir},
      {std::string(67, 'A') + "\\X", errTooLong},
      {"Q:\\X.TXT", errCriticalError},
      {"Q:", errCriticalError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Checked r = check(c.name);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.full, "");
  }
  EXPECT_EQ(dos::currentDir(), "D:\\A\\WORK");
}

TEST_F(PathCheckTest, FullMayBeTheNameVariable) {
  std::string name = "..\\x.txt", drive, dir, fname, ext;
  // The same string is both the input and the last output, so checkPath must not clear or write
  // the full path while it still needs the name.
  EXPECT_EQ(checkPath(name, 0, drive, dir, fname, ext, name),
            dirGiven | nameGiven | extGiven | fileFound);
  EXPECT_EQ(name, "D:\\A\\x.txt");
}

TEST_F(PathCheckTest, ShowsTheReadOnlyAttribute) {
  tree.dir("A/WORK/RO");
  // Mode 0555 takes away the write permission, which must appear as the read-only bit. SUB is the
  // counter-check with write permission.
  chmod(tree.path("A/WORK/RO").c_str(), 0555);
  EXPECT_EQ(check("RO\\").result, dirGiven | dirAttr | readOnlyFound);
  EXPECT_EQ(check("SUB\\").result, dirGiven | dirAttr);
}

TEST_F(PathCheckTest, DeepHostDirectoriesAreNotLimited) {
  // The DOS form of this directory has 10 + 40 + 1 + 40 = 91 characters, more than the 69 that are
  // refused when typed. Y.TXT goes one level up, so that "..\Y.TXT" finds it from there.
  std::string deep = "A/WORK/" + std::string(40, 'L') + "/" + std::string(40, 'M');
  tree.dir(deep);
  tree.file(deep + "/../Y.TXT");
  tree.enter(deep);
  Checked r = check("..\\Y.TXT");
  EXPECT_EQ(r.result, dirGiven | nameGiven | extGiven | fileFound);
  EXPECT_EQ(r.full, "D:\\A\\WORK\\" + std::string(40, 'L') + "\\Y.TXT");
  EXPECT_EQ(check("").result, dirAttr);
}

TEST_F(PathCheckTest, ExistingFileIsNoDirectory) {
  EXPECT_TRUE(isExistingFile("PROG.EXE"));
  EXPECT_TRUE(isExistingFile("d:\\a\\x.txt"));
  // A directory, a missing file and an unknown drive all give false rather than an error.
  EXPECT_FALSE(isExistingFile("SUB"));
  EXPECT_FALSE(isExistingFile("NOFILE.TXT"));
  EXPECT_FALSE(isExistingFile("R:\\X.TXT"));
}
