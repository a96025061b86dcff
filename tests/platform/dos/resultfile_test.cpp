/*
 * Checks that a result file goes through a temporary file with the extension $$$ beside its
 * target, so that the target changes only on commit. The tests call create, write through file()
 * and then commit, discard or let the object go, and compare the directory with what it was.
 * Signals and size limits are tried in forked children, whose exit status tells the parent how
 * they ended.
 */
#include "platform/dos/resultfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/testsupport.h"

using TestSupport::TempDir;
using TestSupport::dosPath;
using TestSupport::readFile;
using TestSupport::writeFile;
namespace fs = std::filesystem;

namespace {

// A failed assertion here returns from put only, so the calling test goes on. The count in n is
// not compared, and a short write that reports errNone passes.
void put(dos::ResultFile& f, const std::string& text) {
  size_t n = 0;
  ASSERT_EQ(f.file().write(text.data(), text.size(), n), dos::errNone);
}

}  // namespace

TEST(ResultFile, TargetChangesOnlyWhenCommitted) {
  TempDir tmp;
  writeFile(tmp / "song.wav", "old");
  dos::ResultFile f;
  ASSERT_EQ(f.create(dosPath(tmp / "SONG.WAV")), dos::errNone);
  put(f, "new, half");
  EXPECT_EQ(readFile(tmp / "song.wav"), "old");
  EXPECT_TRUE(fs::exists(tmp / "SONG.$$$"));
  f.discard();
  EXPECT_EQ(readFile(tmp / "song.wav"), "old");
  EXPECT_FALSE(fs::exists(tmp / "SONG.$$$"));

  ASSERT_EQ(f.create(dosPath(tmp / "SONG.WAV")), dos::errNone);
  put(f, "new");
  ASSERT_EQ(f.commit(), dos::errNone);
  EXPECT_EQ(readFile(tmp / "song.wav"), "new");  // the case-blind match is replaced
  // One entry means that neither the temporary file nor a second SONG.WAV beside song.wav is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);

  {
    // The inner scope runs the destructor without a commit, which has to act as discard does.
    dos::ResultFile dropped;
    ASSERT_EQ(dropped.create(dosPath(tmp / "SONG.WAV")), dos::errNone);
    put(dropped, "lost");
  }
  EXPECT_EQ(readFile(tmp / "song.wav"), "new");
  EXPECT_FALSE(fs::exists(tmp / "SONG.$$$"));
}

TEST(ResultFile, RefusesWhatTheTargetsCreateWould) {
  TempDir tmp;
  fs::create_directories(tmp / "DIR.WAV");
  dos::ResultFile f;
  EXPECT_EQ(f.create(dosPath(tmp / "DIR.WAV")), dos::errAccessDenied);
  EXPECT_EQ(f.create(dosPath(tmp / "NONE/X.WAV")), dos::errPathNotFound);
  // The one entry is DIR.WAV itself, so neither refusal left a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(ResultFile, FailedTextWriteLeavesTheTarget) {
  TempDir tmp;
  writeFile(tmp / "A.LST", "old");
  EXPECT_EQ(dos::writeResultLines(dosPath(tmp / "A.LST"), {"1", "2"}), dos::ResultWrite::written);
  EXPECT_EQ(readFile(tmp / "A.LST"), "1\r\n2\r\n");
  EXPECT_EQ(dos::writeResultLines(dosPath(tmp / "NO/A.LST"), {"1"}), dos::ResultWrite::notCreated);
}

// A process killed by a signal while it writes leaves the target as it was and
// no temporary file; one over its file-size limit gets a short write.
TEST(ResultFile, FatalSignalsRemoveTheTemporaryFile) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    TempDir tmp;
    writeFile(tmp / "OUT.DFT", "old");
    pid_t pid = fork();
    if (pid == 0) {
      dos::ResultFile f;
      // The child leaves by _exit, which skips destructors, its copy of tmp included, and keeps it
      // out of the parent's remaining tests.
      if (f.create(dosPath(tmp / "OUT.DFT")) != dos::errNone) _exit(3);
      size_t n = 0;
      f.file().write("abc", 3, n);
      // The signal must still end the process after the clean-up, as the parent checks WTERMSIG.
      // Exit code 4 would mean that it was survived.
      raise(sig);
      _exit(4);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(readFile(tmp / "OUT.DFT"), "old");
    EXPECT_FALSE(fs::exists(tmp / "OUT.$$$")) << sig;
  }
}

TEST(ResultFile, FileSizeLimitIsAShortWrite) {
  TempDir tmp;
  pid_t pid = fork();
  if (pid == 0) {
    dos::ResultFile f;
    if (f.create(dosPath(tmp / "BIG.WAV")) != dos::errNone) _exit(3);
    // Set in the child, so the parent keeps its own limit. Of the 8192 bytes asked for, 4096 fit,
    // and n must say so without SIGXFSZ ending the process.
    struct rlimit limit {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string block(8192, 'x');
    size_t n = 0;
    f.file().write(block.data(), block.size(), n);
    f.discard();
    _exit(n == 4096 ? 0 : 5);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(tmp / "BIG.WAV"));
  EXPECT_FALSE(fs::exists(tmp / "BIG.$$$"));
}
