#include "runpick/runnoswap/runnoswap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/dos.h"
#include "tests/support/temptree.h"
#include "ui/swapexec/swapexec.h"

using namespace RunNoSwap;

namespace {

// A fake program that logs its name and arguments and ends with the exit code.
std::string fake(const std::string& name, int exitCode = 0) {
  return "#!/bin/sh\necho \"" + name + " $*\" >> \"$QLTEST_LOG\"\nexit " +
         std::to_string(exitCode) + "\n";
}

// Drive D: is the tree, the current directory D:\WORK, PATH holds D:\BIN.
class RunNoSwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.dir("WORK");
    tree.dir("BIN");
    setenv("QL_DRIVE_D", tree.root().c_str(), 1);
    setenv("QLTEST_LOG", tree.path("log").c_str(), 1);
    setenv("PATH", (tree.path("BIN") + ":/usr/bin:/bin").c_str(), 1);
    unsetenv("COMSPEC");
    SwapExec::swapExecInit();
    tree.enter("WORK");
  }
  void TearDown() override {
    unsetenv("QL_DRIVE_D");
    setenv("PATH", oldPath.c_str(), 1);
  }
  std::string log() {
    std::string text = tree.read("log");
    std::filesystem::remove(tree.path("log"));
    return text;
  }
  std::string oldPath = dos::getEnv("PATH");
  TempTree tree;
};

}  // namespace

TEST_F(RunNoSwapTest, LocatesWithExtensionsThenAlongPath) {
  tree.file("WORK/PROG.EXE", fake("EXE"), true);
  tree.file("WORK/PROG.BAT", fake("BAT"), true);
  tree.file("BIN/PROG.COM", fake("PATHCOM"), true);
  tree.file("BIN/SUB/TOOL.EXE", fake("TOOL"), true);
  EXPECT_EQ(locateProgram("prog"), "D:\\WORK\\PROG.EXE");
  std::filesystem::remove(tree.path("WORK/PROG.EXE"));
  EXPECT_EQ(locateProgram("PROG"), "D:\\WORK\\PROG.BAT");
  std::filesystem::remove(tree.path("WORK/PROG.BAT"));
  EXPECT_EQ(locateProgram("PROG"), "D:\\BIN\\PROG.COM");
  EXPECT_EQ(locateProgram("SUB\\TOOL"), "D:\\BIN\\SUB\\TOOL.EXE");  // a directory part too
  EXPECT_EQ(locateProgram("NOTHERE"), "");
  tree.file("BIN/hosttool", fake("HOST"), true);
  EXPECT_EQ(locateProgram("hosttool"), "D:\\BIN\\hosttool");  // a host program along PATH
}

TEST_F(RunNoSwapTest, RunsWhatItFindsAndReportsTheResult) {
  tree.file("WORK/PROG.EXE", fake("EXE", 3), true);
  tree.file("WORK/JOB.BAT", fake("BAT", 0), true);
  EXPECT_EQ(runProgram("PROG", "a  b"), 3);
  EXPECT_EQ(log(), "EXE a b\n");
  EXPECT_EQ(runProgram("PROG.EXE", "once"), 3);  // a failing program runs only once
  EXPECT_EQ(log(), "EXE once\n");
  EXPECT_EQ(runProgram("JOB", "x"), 0);  // through the command interpreter
  EXPECT_EQ(log(), "BAT x\n");
  EXPECT_EQ(runProgram("NOTHERE", ""), dos::errFileNotFound);
}

TEST_F(RunNoSwapTest, OnlyABatchFileExtensionGoesToTheInterpreter) {
  // The interpreter logs that it was asked, then runs the batch file.
  tree.file("SHELL", "#!/bin/sh\necho \"SHELL\" >> \"$QLTEST_LOG\"\nexec /bin/sh \"$@\"\n", true);
  setenv("COMSPEC", tree.path("SHELL").c_str(), 1);
  // ".BAT" inside a directory or a longer extension is no batch file.
  tree.file("WORK/OLD.BAT/PROG.EXE", fake("EXE"), true);
  tree.file("WORK/OLD.BATCH/PROG.EXE", fake("EXE"), true);
  tree.file("WORK/JOB.BAT", fake("BAT"), true);
  EXPECT_EQ(runProgram("OLD.BAT\\PROG", "a"), 0);
  EXPECT_EQ(log(), "EXE a\n");
  EXPECT_EQ(runProgram("OLD.BATCH\\PROG", "b"), 0);
  EXPECT_EQ(log(), "EXE b\n");
  EXPECT_EQ(runProgram("job", "c"), 0);
  EXPECT_EQ(log(), "SHELL\nBAT c\n");
}
