/*
 * Reads and writes the settings file in a scratch root and checks the shared settings variables
 * afterwards. The file holds four lines in fixed order: instrument directory, WAV directory,
 * temporary file and external player. Values not read keep what setDefaultSettings() gave them, so
 * the fixture calls it before each test.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "tests/support/testsupport.h"
#include "voxed/settings/settings.h"

using namespace Voxed;
using TestSupport::dosPath;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Runs each test in a fresh suite root with a TEMP directory.
class VoxedSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(root / "TEMP");
    old = std::filesystem::current_path();
    // The settings file is looked up relative to the current directory.
    std::filesystem::current_path(root.path());
    setDefaultSettings();
  }
  // Leaves the scratch root before its member is destroyed.
  void TearDown() override { std::filesystem::current_path(old); }
  TestSupport::TempDir root;
  std::filesystem::path old;
};

}  // namespace

TEST_F(VoxedSettings, MissingFileKeepsTheDefaults) {
  EXPECT_EQ(readVoxedIni(), 0);
  EXPECT_EQ(prgDirectory, "PRG\\");
  EXPECT_EQ(externalPlayer, "EXE\\TUNEOUT.BAT");
}

TEST_F(VoxedSettings, FourLinesAreReadAndDirectoriesGetTheirBackslash) {
  writeFile(root / "TEMP/VOXED.INI", "D:\\INSTR\r\n\r\nC:\\T\\X.WAV\r\nPLAY.BAT\r\nextra\r\n");
  EXPECT_EQ(readVoxedIni(), 0);
  EXPECT_EQ(prgDirectory, "D:\\INSTR\\");
  EXPECT_EQ(wavDirectory, "\\");  // an empty line is the root
  EXPECT_EQ(temporaryFile, "C:\\T\\X.WAV");
  EXPECT_EQ(externalPlayer, "PLAY.BAT");
}

// Lines read before the early end are kept and still get their backslash.
TEST_F(VoxedSettings, ThreeLinesAreStartUpErrorOne) {
  writeFile(root / "TEMP/VOXED.INI", "A\\\r\nB\r\nC.WAV\r\n");
  EXPECT_EQ(readVoxedIni(), 1);
  EXPECT_EQ(prgDirectory, "A\\");
  EXPECT_EQ(wavDirectory, "B\\");
  EXPECT_EQ(temporaryFile, "C.WAV");
  EXPECT_EQ(externalPlayer, "EXE\\TUNEOUT.BAT");  // keeps its default
}

TEST_F(VoxedSettings, WrittenFileReadsBackAndLongLinesAreCut) {
  prgDirectory = "C:\\P\\";
  wavDirectory = std::string(300, 'W');
  writeVoxedIni();
  EXPECT_EQ(readFile(root / "TEMP/VOXED.INI"),
            "C:\\P\\\r\n" + std::string(300, 'W') + "\r\nTEMP\\TEMP.WAV\r\nEXE\\TUNEOUT.BAT\r\n");
  setDefaultSettings();
  EXPECT_EQ(readVoxedIni(), 0);
  EXPECT_EQ(prgDirectory, "C:\\P\\");
  // The file keeps all 300 characters; reading cuts the line to 255 and then adds the backslash.
  EXPECT_EQ(wavDirectory, std::string(255, 'W') + "\\");
}

// A disk that fills while the settings are kept (a file-size limit here) ends
// the program with the write error and leaves the settings kept before.
TEST_F(VoxedSettings, FailedWriteKeepsThePreviousFile) {
  writeFile(root / "TEMP/VOXED.INI", "OLD\r\nW\r\nT.WAV\r\nP.BAT\r\n");
  // 4000 characters can not fit below the limit of 1024 bytes set in the child.
  wavDirectory = std::string(4000, 'W');
  // The limit and the program's end stay in a child process, and _exit skips the test runner's own
  // clean-up there.
  pid_t pid = fork();
  if (pid == 0) {
    struct rlimit limit {1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(dos::runProgram(0, nullptr, writeVoxedIni));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Passing the limit can also raise a signal; only a normal exit carries the error code.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), dos::errDiskWrite);
  EXPECT_EQ(readFile(root / "TEMP/VOXED.INI"), "OLD\r\nW\r\nT.WAV\r\nP.BAT\r\n");
  // No partly written file may stay behind.
  EXPECT_FALSE(TestSupport::exists(root / "TEMP/VOXED.$$$"));
}

TEST_F(VoxedSettings, MadeAbsoluteAgainstTheRoot) {
  std::string here = dosPath(root.path());
  makeSettingsAbsolute();
  EXPECT_EQ(prgDirectory, here + "\\PRG\\");
  EXPECT_EQ(temporaryFile, here + "\\TEMP\\TEMP.WAV");
  // The root keeps its one backslash.
  EXPECT_EQ(absoluteDirectory("\\"), "C:\\");
  EXPECT_EQ(withBackslash("WAV"), "WAV\\");
  EXPECT_EQ(withBackslash("WAV\\"), "WAV\\");
}
