/*
 * Starts shell scripts under DOS program names through execSwapped and checks which one ran, with
 * what parameters, streams and exit code. The fake() scripts append a line to the file named by
 * QLTEST_LOG; log() reads that file and deletes it, so a comparison sees only the runs since the
 * last one. The fixture sets the drive, PATH and COMSPEC before it calls swapExecInit(), and a
 * test that changes COMSPEC after a batch run calls it again.
 */
#include "ui/swapexec/swapexec.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/childhooks.h"
#include "platform/dos/dos.h"
#include "platform/dos/exec.h"
#include "tests/support/temptree.h"

using namespace SwapExec;

namespace {

// A fake program: logs its name and arguments, then ends with the exit code.
std::string fake(const std::string& name, int exitCode = 0, const std::string& more = "") {
  // The blank before $* is written even without arguments, hence expected lines such as "EXE "
  // with a blank at the end. The extra commands run after the log line and before the exit.
  return "#!/bin/sh\necho \"" + name + " $*\" >> \"$QLTEST_LOG\"\n" + more + "exit " +
         std::to_string(exitCode) + "\n";
}

// Drive D: is the tree, the current directory D:\WORK; PATH holds D:\BIN, D:\BIN2
// and the host's tools.
class SwapExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.dir("WORK/SUB");
    tree.dir("BIN");
    tree.dir("BIN2");
    setenv("QL_DRIVE_D", tree.root().c_str(), 1);
    setenv("QLTEST_LOG", tree.path("log").c_str(), 1);
    setenv("PATH", (tree.path("BIN") + ":" + tree.path("BIN2") + ":/usr/bin:/bin").c_str(), 1);
    unsetenv("COMSPEC");
    swapExecInit();
    tree.enter("WORK");
  }
  void TearDown() override {
    unsetenv("QL_DRIVE_D");
    unsetenv("COMSPEC");
    setenv("PATH", oldPath.c_str(), 1);
    // Drops the interpreter that a test may have found through its own COMSPEC, so that the next
    // test starts without it.
    swapExecInit();
  }
  int run(const std::string& prog, const std::string& params = "", int flags = swapAnyMedium) {
    return execSwapped(prog, params, flags, 0xFFFF, false);
  }
  // The log lines written since the last call.
  std::string log() {
    std::string text = tree.read("log");
    std::filesystem::remove(tree.path("log"));
    return text;
  }
  // Member initialisers run before SetUp, so this still reads the PATH from before the fixture
  // replaces it.
  std::string oldPath = dos::getEnv("PATH");
  TempTree tree;
};

}  // namespace

TEST_F(SwapExecTest, SearchesComExeBatThenPath) {
  // All candidates exist at first; each step deletes the winner to reveal the next in the order.
  // The copy in BIN comes last because PATH is used only when the current directory has no match.
  tree.file("WORK/PROG.COM", fake("COM"), true);
  tree.file("WORK/PROG.EXE", fake("EXE"), true);
  tree.file("WORK/PROG.BAT", fake("BAT"), true);
  tree.file("BIN/PROG.COM", fake("PATHCOM"), true);
  EXPECT_EQ(run("PROG", "a b"), 0);
  EXPECT_EQ(log(), "COM a b\n");
  std::filesystem::remove(tree.path("WORK/PROG.COM"));
  EXPECT_EQ(run("prog"), 0);
  EXPECT_EQ(log(), "EXE \n");
  std::filesystem::remove(tree.path("WORK/PROG.EXE"));
  EXPECT_EQ(run("PROG", "x"), 0);
  EXPECT_EQ(log(), "BAT x\n");
  std::filesystem::remove(tree.path("WORK/PROG.BAT"));
  EXPECT_EQ(run("PROG"), 0);
  EXPECT_EQ(log(), "PATHCOM \n");
}

TEST_F(SwapExecTest, PathOnlyForBareNames) {
  tree.file("BIN2/TOOL.EXE", fake("TOOL2"), true);
  tree.file("BIN/TOOL.EXE", fake("TOOL1"), true);
  tree.file("BIN2/LATE.EXE", fake("LATE"), true);
  EXPECT_EQ(run("TOOL"), 0);
  EXPECT_EQ(log(), "TOOL1 \n");
  EXPECT_EQ(run("LATE.EXE"), 0);
  EXPECT_EQ(log(), "LATE \n");
  // TOOL.EXE exists in both PATH directories, yet a name with a directory or a drive must not be
  // looked up there, not even with ".\" or "D:" for the current directory.
  EXPECT_EQ(run("SUB\\TOOL"), resultNotFound);
  EXPECT_EQ(run("D:TOOL"), resultNotFound);
  EXPECT_EQ(run(".\\TOOL.EXE"), resultNotFound);
  std::string name = "TOOL";
  // findExecutable replaces its argument with the full name of the file it found.
  EXPECT_EQ(findExecutable(name), kindProgram);
  EXPECT_EQ(name, "D:\\BIN\\TOOL.EXE");
  // Last, host programs without an extension, here and along PATH.
  tree.file("WORK/HOSTPROG", fake("HOST"), true);
  EXPECT_EQ(run("hostprog", "z"), 0);
  EXPECT_EQ(log(), "HOST z\n");
  // The host's own "false" utility, reached through /usr/bin or /bin, ends with exit code 1.
  EXPECT_EQ(run("false"), 1);
}

TEST_F(SwapExecTest, RefusedNamesGiveTheirResultCodes) {
  // COMSPEC names no file and the tree has no COMMAND.COM, so no interpreter can be found. The
  // empty name and GO.BAT below both need one.
  setenv("COMSPEC", "D:\\NO\\SHELL.COM", 1);
  struct Case {
    const char* prog;
    int result;
  };
  // The reason is added to resultNotFound: 1 for an unknown drive, 2 for a missing directory, 3
  // for a wildcard or a name that ends as a directory, 4 for an invalid drive letter.
  const Case cases[] = {
      {"NOSUCH", resultNotFound},     {"R:\\X", resultNotFound + 1},
      {"NODIR\\X", resultNotFound + 2}, {"*.EXE", resultNotFound + 3},
      {"SUB\\", resultNotFound + 3},  {"1:X", resultNotFound + 4},
      {"", resultNoInterpreter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prog);
    EXPECT_EQ(run(c.prog), c.result);
  }
  EXPECT_EQ(comspecPath, "");
  tree.file("WORK/GO.BAT", fake("GO"), true);
  EXPECT_EQ(run("GO"), resultNoInterpreter);
  // The file is found by its name but its content cannot be executed, so the failure comes from
  // loading and not from the search.
  tree.file("WORK/TEXT.EXE", "no program");
  EXPECT_EQ(run("TEXT"), resultLoadFailed + 5);
}

TEST_F(SwapExecTest, PassesTheExitCodeBack) {
  tree.file("WORK/THREE.EXE", fake("THREE", 3), true);
  tree.file("WORK/FIVE.BAT", fake("FIVE", 5), true);
  // The shell sends itself an interrupt signal. The expected 0x0100 lies above the range 0-255 of
  // exit codes, so a break cannot be mistaken for one.
  tree.file("WORK/BREAK.EXE", "#!/bin/sh\nkill -INT $$\n", true);
  EXPECT_EQ(run("THREE"), 3);
  EXPECT_EQ(run("FIVE"), 5);
  EXPECT_EQ(run("BREAK"), 0x0100);
}

TEST_F(SwapExecTest, BatchFilesRunThroughComspecWithTheirFullPath) {
  tree.file("BIN/FAKECMD.COM", fake("CMD"), true);
  tree.file("WORK/RUN.BAT", fake("RUN"), true);
  // Leading blanks are skipped and the path ends at the first delimiter. The rest is kept with one
  // blank behind it, so that "/c", the batch file and the parameters can follow: "/E " + "/c
  // D:\WORK\RUN.BAT a b".
  setenv("COMSPEC", "  D:\\BIN\\FAKECMD.COM /E", 1);
  EXPECT_EQ(run("RUN", "a b"), 0);
  EXPECT_EQ(comspecPath, "D:\\BIN\\FAKECMD.COM");
  EXPECT_EQ(comspecArgs, "/E ");
  EXPECT_EQ(log(), "CMD /E /c D:\\WORK\\RUN.BAT a b\n");
  // An empty program name starts the interpreter itself, with its own arguments but without "/c".
  EXPECT_EQ(run("", "x"), 0);
  EXPECT_EQ(log(), "CMD /E x\n");

  // Without COMSPEC the host shell runs the batch file itself.
  unsetenv("COMSPEC");
  // Without this call the FAKECMD.COM found above would stay in use.
  swapExecInit();
  EXPECT_EQ(run("RUN", "a b"), 0);
  EXPECT_EQ(comspecPath, "C:\\bin\\sh");
  EXPECT_EQ(log(), "RUN a b\n");

  // A COMSPEC that names no file falls back to COMMAND.COM along PATH.
  tree.file("BIN2/COMMAND.COM", fake("COMMAND"), true);
  setenv("COMSPEC", "D:\\BIN\\NOSHELL.COM", 1);
  swapExecInit();
  EXPECT_EQ(run("RUN.BAT"), 0);
  EXPECT_EQ(log(), "COMMAND /c D:\\WORK\\RUN.BAT\n");
}

TEST_F(SwapExecTest, QuotedWordsReachTheChildWhole) {
  // Logs each argument in its own brackets, since the $* of fake() would hide where one word ends
  // and the next begins.
  const std::string eachWord = "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> \"$QLTEST_LOG\"; done\n";
  tree.file("WORK/ARGS.EXE", eachWord, true);
  // Quotes group characters but are not passed on: x"y z"w arrives as the single word "xy zw", and
  // a bare pair of quotes arrives as an empty word.
  EXPECT_EQ(run("ARGS", "plain " + dos::quotedWord("D:\\MY DIR\\A.WAV") + " \"\" x\"y z\"w"), 0);
  EXPECT_EQ(log(), "[plain]\n[D:\\MY DIR\\A.WAV]\n[]\n[xy zw]\n");
  // Quotes are added only where they are needed. An empty text stays empty, so a caller who wants
  // an empty word must write the quotes himself.
  EXPECT_EQ(dos::quotedWord("D:\\A.WAV"), "D:\\A.WAV");
  EXPECT_EQ(dos::quotedWord(""), "");

  // A batch file in a directory with a blank still runs, with its parameters.
  tree.dir("WORK/MY DIR");
  tree.file("WORK/MY DIR/RUN.BAT", eachWord, true);
  EXPECT_EQ(run("D:\\WORK\\MY DIR\\RUN.BAT", "\"a b\""), 0);
  EXPECT_EQ(log(), "[a b]\n");
}

TEST_F(SwapExecTest, CutsRedirectionsOutOfTheParameters) {
  std::string params = "a <in.txt b >>out.txt", in, out, err;
  // The 2 is the index of the first redirection sign. Sign and file name are cut out and the
  // blanks around them stay, hence the two blanks in "a  b ". The second sign of ">>" stays at the
  // front of the name as the mark for appending.
  ASSERT_TRUE(parseRedirection(params, 2, in, out, err));
  EXPECT_EQ(params, "a  b ");
  EXPECT_EQ(in, "in.txt");
  EXPECT_EQ(out, ">out.txt");
  EXPECT_EQ(err, "");

  params = "x >& e/rr.txt y >&>log;z";
  in = out = err = "";
  EXPECT_FALSE(parseRedirection(params, 2, in, out, err));  // standard error named twice
  params = "x >& D:\\e.txt >o.txt";
  in = out = err = "";
  ASSERT_TRUE(parseRedirection(params, 2, in, out, err));
  EXPECT_EQ(params, "x  ");
  EXPECT_EQ(err, "D:\\e.txt");
  EXPECT_EQ(out, "o.txt");

  // A sign without a file name fails, and so does a stream that is named twice.
  for (const char* bad : {"a >   ", "a <", "<x <y"}) {
    params = bad;
    in = out = err = "";
    EXPECT_FALSE(parseRedirection(params, params.find_first_of("<>"), in, out, err)) << bad;
  }
  // The path fills indexes 0 to 17 and the blank stands at index 18, so the returned position
  // counts from 1.
  EXPECT_EQ(firstDelimiter("C:\\DOS\\COMMAND.COM /E:512", ";,=+\"[]|<> \t"), 19u);
}

TEST_F(SwapExecTest, RedirectsTheChildsStreams) {
  // cat copies standard input to standard output and the echo writes to standard error, so one run
  // shows all three streams.
  tree.file("WORK/COPY.EXE", fake("COPY", 0, "cat\necho oops >&2\n"), true);
  tree.file("WORK/in.txt", "input\n");
  tree.file("WORK/out.txt", "old\n");
  EXPECT_EQ(run("COPY", "a <in.txt b >>out.txt >&sub/err.txt"), 0);
  EXPECT_EQ(log(), "COPY a b\n");
  EXPECT_EQ(tree.read("WORK/out.txt"), "old\ninput\n");
  EXPECT_EQ(tree.read("WORK/SUB/err.txt"), "oops\n");
  EXPECT_EQ(run("COPY", "<in.txt >out.txt"), 0);
  EXPECT_EQ(tree.read("WORK/out.txt"), "input\n");
  // "nul" is the DOS null device: the output vanishes, no file of that name appears and out.txt
  // keeps its content.
  EXPECT_EQ(run("COPY", "<in.txt >nul"), 0);
  EXPECT_EQ(tree.read("WORK/out.txt"), "input\n");
  EXPECT_FALSE(tree.exists("WORK/nul"));
  // Empties the log, so that its absence at the end proves that none of the refused runs started
  // the program.
  log();

  EXPECT_EQ(run("COPY", "a >  "), resultRedirection);
  // The numbers added are DOS error codes: 2 file not found, 3 path not found, 5 access denied,
  // here for a directory opened as input.
  EXPECT_EQ(run("COPY", "<nofile.txt"), resultRedirection + 2);
  EXPECT_EQ(run("COPY", ">nodir\\x.txt"), resultRedirection + 3);
  EXPECT_EQ(run("COPY", "<SUB"), resultRedirection + 5);
  EXPECT_FALSE(tree.exists("log"));
}

TEST_F(SwapExecTest, ChildSeesNoOtherOpenFile) {
  std::filesystem::copy_file(FDPROBE, tree.path("WORK/PROBE.EXE"));
  int fd = open(tree.path("WORK/in.txt").c_str(), O_RDWR | O_CREAT, 0644);
  // The probe starts counting at descriptor 3, so a lower one would go unnoticed.
  ASSERT_GE(fd, 3);
  EXPECT_EQ(run("PROBE", ">fds.txt"), 0);
  EXPECT_EQ(tree.read("WORK/fds.txt"), "");
  // The descriptor must be missing in the child only; the parent still has it open after the run.
  EXPECT_NE(fcntl(fd, F_GETFD), -1);
  close(fd);
}

TEST_F(SwapExecTest, HandsTheTerminalOverAroundEveryRun) {
  // Static, because lambdas with an empty capture list can use static locals but not automatic
  // ones. It outlives the test, so it is cleared before use.
  static std::string calls;
  calls.clear();
  dos::setChildHooks({[] { calls += "before "; }, [] { calls += "after "; }});
  tree.file("WORK/ONE.EXE", "#!/bin/sh\necho run >> \"$QLTEST_LOG\"\n", true);
  EXPECT_EQ(run("ONE", "", swapFileOnly), 0);
  EXPECT_EQ(calls, "before after ");
  // The redirection fails before the hooks are called, so the record does not grow.
  EXPECT_EQ(run("ONE", "<nofile"), resultRedirection + 2);
  EXPECT_EQ(calls, "before after ");
  // Removes the hooks, which would otherwise stay set for later tests.
  dos::setChildHooks({});
}
