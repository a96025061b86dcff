/*
 * Checks the DOS layer against real files: name lookup, drives, file management, text reading,
 * path splitting and the chain of exit procedures. The file tests run in a temporary directory
 * that the fixture makes current, so relative DOS names resolve there. Many steps build on files
 * left by the steps before them, so their order within a test matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "tests/support/testsupport.h"

using TestSupport::TempDir;
using TestSupport::dosPath;
using TestSupport::readFile;
using TestSupport::writeFile;
namespace fs = std::filesystem;

namespace {

// Runs a test body inside a temporary directory and returns to where it was.
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = fs::current_path();
    fs::current_path(tmp.path());
  }
  // Leaves the directory before tmp is destroyed, so the process does not stay inside it. The
  // drive variables belong to the whole process and would otherwise reach later tests.
  void TearDown() override {
    fs::current_path(saved);
    unsetenv("QL_DRIVE_D");
    unsetenv("QL_DRIVE_C");
  }
  TempDir tmp;
  fs::path saved;
};

}  // namespace

TEST_F(InTempDir, NamesMatchWithoutRegardToCase) {
  fs::create_directories(tmp / "Song/Sub");
  writeFile(tmp / "Song/Sub/FnDelta.TXT", "x");
  // The result carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(dos::toHost("SONG\\SUB\\FNDELTA.TXT"), tmp / "Song/Sub/FnDelta.TXT");
  EXPECT_TRUE(dos::fileExists("song\\sub\\fndelta.txt"));
  EXPECT_TRUE(dos::dirExists("SONG\\"));
  // A missing name is used as spelled, below the matched directories.
  EXPECT_EQ(dos::toHost("SONG\\NEW.WAV"), tmp / "Song/NEW.WAV");
  // An exact match wins over a case-blind one.
  writeFile(tmp / "song", "");
  // "Song" and "song" now exist side by side, which needs a host file system that tells case
  // apart.
  EXPECT_EQ(dos::toHost("song"), tmp / "song");
}

TEST_F(InTempDir, CreateReusesAnExistingNameOfOtherCase) {
  writeFile(tmp / "FnDelta.TXT", "old");
  dos::TextWriter w;
  ASSERT_EQ(w.create("FNDELTA.TXT"), 0);
  ASSERT_EQ(w.writeLine("new"), 0);
  w.close();
  // The existing file is emptied and written under its old spelling, so no second file differing
  // only in case appears.
  EXPECT_EQ(readFile(tmp / "FnDelta.TXT"), "new\r\n");
  EXPECT_FALSE(fs::exists(tmp / "FNDELTA.TXT"));
}

TEST_F(InTempDir, DrivesMapToHostDirectories) {
  fs::create_directories(tmp / "d/WAV");
  setenv("QL_DRIVE_D", (tmp / "d").c_str(), 1);
  EXPECT_EQ(dos::toHost("D:\\wav"), tmp / "d/WAV");
  // A drive without a host directory gives an empty path instead of an error code.
  EXPECT_EQ(dos::toHost("E:\\X"), "");
  EXPECT_EQ(dos::toHost(dosPath(tmp.path()) + "\\d"), tmp / "d");
  ASSERT_EQ(dos::changeDir("D:\\WAV"), 0);
  EXPECT_EQ(dos::currentDrive(), 'D');
  EXPECT_EQ(dos::currentDir(), "D:\\WAV");
  // The current directory is now D:\WAV, so ".." is the drive's root, and further ".." parts stay
  // there.
  EXPECT_EQ(dos::toHost(".."), tmp / "d");
  EXPECT_EQ(dos::toHost("..\\..\\.."), tmp / "d");  // never above the drive's root
  EXPECT_EQ(dos::changeDir("E:\\"), dos::errInvalidDrive);
  EXPECT_EQ(dos::changeDir("D:\\NONE"), dos::errPathNotFound);
  ASSERT_EQ(dos::changeDir(dosPath(tmp.path())), 0);
  EXPECT_EQ(dos::currentDrive(), 'C');
  EXPECT_EQ(dos::currentDir(), dosPath(tmp.path()));
}

TEST_F(InTempDir, FileManagementReportsDosCodes) {
  EXPECT_EQ(dos::deleteFile("NONE.TXT"), dos::errFileNotFound);
  writeFile(tmp / "A.TXT", "a");
  writeFile(tmp / "B.TXT", "b");
  EXPECT_EQ(dos::renameFile("a.txt", "b.txt"), dos::errAccessDenied);  // never overwrites
  EXPECT_EQ(dos::renameFile("a.txt", "C.TXT"), 0);
  EXPECT_EQ(readFile(tmp / "C.TXT"), "a");
  // replaceFile puts the file in place of the old one, found without regard to case.
  EXPECT_EQ(dos::replaceFile("C.TXT", "b.txt"), 0);
  EXPECT_EQ(readFile(tmp / "B.TXT"), "a");
  EXPECT_FALSE(std::filesystem::exists(tmp / "C.TXT"));
  EXPECT_EQ(dos::replaceFile("B.TXT", "D.TXT"), 0);
  EXPECT_EQ(readFile(tmp / "D.TXT"), "a");
  EXPECT_EQ(dos::replaceFile("NONE.TXT", "D.TXT"), dos::errFileNotFound);
  // A replacement whose source is missing must leave the target as it was.
  EXPECT_EQ(readFile(tmp / "D.TXT"), "a");
  EXPECT_EQ(dos::makeDir("SUB"), 0);
  // "sub" matches the existing SUB, so making it is refused; deleteFile in turn refuses a
  // directory, which only removeDir takes away.
  EXPECT_EQ(dos::makeDir("sub"), dos::errAccessDenied);
  EXPECT_EQ(dos::deleteFile("SUB"), dos::errAccessDenied);
  EXPECT_EQ(dos::removeDir("sub"), 0);
  dos::File f;
  EXPECT_EQ(f.open("NONE.TXT", dos::File::ReadOnly), dos::errFileNotFound);
  EXPECT_EQ(f.create("NODIR\\X.TXT"), dos::errPathNotFound);
  // The variable fixes the reported number. TearDown does not clear it, so it is unset here, after
  // which the host's real figure can only be checked as positive.
  setenv("QL_DISKFREE", "12345", 1);
  EXPECT_EQ(dos::diskFree("C.TXT"), 12345);
  unsetenv("QL_DISKFREE");
  EXPECT_GT(dos::diskFree("."), 0);
}

TEST_F(InTempDir, TextFilesReadAnyLineEndAndStopAtCtrlZ) {
  // The escape \x1A ends at "s" because that is no hex digit; a following word starting with a to
  // f would be swallowed into it.
  writeFile(tmp / "T.TXT", std::string("one\r\ntwo\nthree\rfour\r\n\r\nsix\x1Aseven\r\n"));
  dos::TextReader r;
  ASSERT_EQ(r.open("t.txt"), 0);
  std::vector<std::string> lines;
  std::string line;
  while (r.readLine(line)) lines.push_back(line);
  // CR LF, a lone LF and a lone CR each end one line, and the empty line counts. "six" is returned
  // although Ctrl-Z cuts it off, and nothing after that is read.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
  EXPECT_TRUE(r.eof());
  r.reset();
  ASSERT_TRUE(r.readLine(line));
  EXPECT_EQ(line, "one");
  // A last line without its line end is a line; a line end alone ends the text.
  writeFile(tmp / "U.TXT", "a\r\nb");
  ASSERT_EQ(r.open("U.TXT"), 0);
  EXPECT_TRUE(r.readLine(line));
  EXPECT_TRUE(r.readLine(line));
  EXPECT_EQ(line, "b");
  EXPECT_TRUE(r.eof());
  writeFile(tmp / "V.TXT", "0\r\n");
  ASSERT_EQ(r.open("V.TXT"), 0);
  EXPECT_TRUE(r.readLine(line));
  // The end is reported as soon as the last line has been taken, without a further failing read.
  EXPECT_TRUE(r.eof());
}

TEST_F(InTempDir, SplitPathAndExpandPath) {
  dos::PathParts p = dos::splitPath("C:\\WAV.D\\PIANO.WAV.BAK");
  // The directory ends at the last backslash, so the dot in WAV.D does not count. The extension
  // starts at the first dot of what remains and so holds both parts.
  EXPECT_EQ(p.dir, "C:\\WAV.D\\");
  EXPECT_EQ(p.name, "PIANO");
  EXPECT_EQ(p.ext, ".WAV.BAK");
  fs::create_directories(tmp / "Lst");
  // ".." is resolved and LST takes its spelling on disk, while the missing SONG.LST stays as
  // written. A trailing backslash is kept.
  EXPECT_EQ(dos::expandPath("LST\\..\\LST\\SONG.LST"), dosPath(tmp.path()) + "\\Lst\\SONG.LST");
  EXPECT_EQ(dos::expandPath("lst\\"), dosPath(tmp.path()) + "\\Lst\\");
}

namespace {

std::vector<std::string> trace;
// Each exit procedure's predecessor, saved at installation so that the procedure can put it back
// when it runs.
dos::ExitProcedure firstPrevious = nullptr, secondPrevious = nullptr;

void firstExit() {
  dos::exitProc = firstPrevious;
  trace.push_back("first:" + std::to_string(dos::runtimeError));
}

// Relinks its predecessor first, so that the halt below goes on to firstExit instead of entering
// this procedure again. The halt turns the run-time error into exit code 1.
void reportingExit() {
  dos::exitProc = secondPrevious;
  trace.push_back("second:" + std::to_string(dos::runtimeError));
  if (dos::runtimeError) dos::halt(1);
}

void bodyThatFails() {
  firstPrevious = dos::exitProc;
  dos::exitProc = firstExit;
  // This saves firstExit, set just above, so the chain runs reportingExit, then firstExit, then
  // whatever was there before.
  secondPrevious = dos::exitProc;
  dos::exitProc = reportingExit;
  dos::fatal(101);
}

void bodyThatHalts() { dos::halt(3); }

}  // namespace

TEST(Program, ExitProceduresRunNewestFirstAndMayReportTheError) {
  trace.clear();
  char name[] = "prog";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(dos::runProgram(1, argv, bodyThatFails), 1);
  // The newest procedure sees error 101; its halt clears the error, so the older one sees 0.
  EXPECT_EQ(trace, (std::vector<std::string>{"second:101", "first:0"}));
  EXPECT_EQ(dos::runtimeError, 0);
  EXPECT_EQ(dos::runProgram(1, argv, bodyThatHalts), 3);
}
