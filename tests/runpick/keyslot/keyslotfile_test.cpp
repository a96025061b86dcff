#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "runpick/keyslot/keyslotfile.h"
#include "tests/support/testsupport.h"

using namespace KeySlotFile;
using TestSupport::dosPath;
using TestSupport::exists;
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

namespace {

// What the writers below write: more than the file-size limit lets through.
std::string target;
const std::vector<KeySlotPair> longPairs = {{"File #1", "SONG"}, {"File #2", std::string(4000, 'x')}};

void writeFatally() { writePairs(target, longPairs); }
void writeOrSayFalse() { dos::halt(tryWritePairs(target, longPairs) ? 0 : 1); }

}  // namespace

// A write that fails part way (the file-size limit stands for a full disk)
// leaves the file as it was: the fatal writer ends the program with the DOS
// error, the other one returns false.
TEST(KeySlotFile, FailedWriteKeepsThePreviousFile) {
  const struct {
    const char* writer;
    void (*body)();
    int exitCode;
  } cases[] = {{"writePairs", writeFatally, dos::errDiskWrite}, {"tryWritePairs", writeOrSayFalse, 1}};
  for (const auto& c : cases) {
    TestSupport::TempDir tmp;
    writeFile(tmp / "FNDELTA.TXT", "File #1\r\nOLD\r\n");
    target = dosPath(tmp / "FNDELTA.TXT");
    pid_t pid = fork();
    if (pid == 0) {
      struct rlimit limit {1024, 1024};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(dos::runProgram(0, nullptr, c.body));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.writer;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.writer;
    EXPECT_EQ(readFile(tmp / "FNDELTA.TXT"), "File #1\r\nOLD\r\n") << c.writer;
    EXPECT_FALSE(exists(tmp / "FNDELTA.$$$")) << c.writer;
  }
}
