/*
 * Checks the start batch file line by line, and the directory prompt whose results have the form
 * that its fast temporary directory takes. startBatchLines turns a set of selections and the suite
 * directory into text, and writeStartBatch puts such a file into the current directory and reports
 * through a callback. Tests that depend on the current directory move into a temporary one and
 * must move back before it is removed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos.h"
#include "setup/prompts/directoryentry.h"
#include "setup/qlsetup/startbatch.h"
#include "tests/support/testsupport.h"

using StartBatch::Selections;
using StartBatch::startBatchLines;

namespace {

// Line n (1-based) of the batch file.
std::string line(const std::vector<std::string>& lines, size_t n) { return lines.at(n - 1); }

}  // namespace

// A choice that is not made leaves its command in place behind REM, so the line numbers used here
// hold for every set of selections tested.
TEST(StartBatch, DefaultSelections) {
  auto lines = startBatchLines(Selections(), "C:\\QL");
  ASSERT_EQ(lines.size(), 49u);
  EXPECT_EQ(line(lines, 1), "@ECHO OFF");
  EXPECT_EQ(line(lines, 6), "SET GO32=EMU C:\\QL\\EXE\\EMU387 NODPMI");
  EXPECT_EQ(line(lines, 11), "REM SET GO32=NODPMI");
  EXPECT_EQ(line(lines, 18), "REM COPY Temp\\*.INI <Fast Temp. Directory>");
  EXPECT_EQ(line(lines, 22), "PRINT /D:PRN");
  EXPECT_EQ(line(lines, 26), "REM EXE\\Volux /M 200 /W 200");
  EXPECT_EQ(line(lines, 32), "REM EXE\\Glowcard /e EXE\\QLsun");
  EXPECT_EQ(line(lines, 33), "REM EXE\\Chimer EXE\\QLintro");
  EXPECT_EQ(line(lines, 37), "EXE\\ZUrodu %1 %2 %3 %4 %5 %6 %7 %8 %9");
  EXPECT_EQ(line(lines, 43), "REM COPY <Fast Temp. Directory>\\*.INI Temp");
  EXPECT_EQ(line(lines, 47), "REM DEL <Fast Temp. Directory>\\*.INI");
  EXPECT_EQ(line(lines, 48), "REM DEL <Fast Temp. Directory>\\FnDelta.TXT");
  EXPECT_EQ(line(lines, 49), "CTTY CON");
}

TEST(StartBatch, EverythingSelected) {
  Selections s{true, "D:\\RAM\\", "LPT2", true, true};
  auto lines = startBatchLines(s, "C:\\QL");
  EXPECT_EQ(line(lines, 6), "REM SET GO32=EMU C:\\QL\\EXE\\EMU387 NODPMI");
  EXPECT_EQ(line(lines, 11), "SET GO32=NODPMI");
  EXPECT_EQ(line(lines, 18), "COPY Temp\\*.INI D:\\RAM");
  EXPECT_EQ(line(lines, 22), "PRINT /D:LPT2");
  EXPECT_EQ(line(lines, 26), "EXE\\Volux /M 200 /W 200");
  EXPECT_EQ(line(lines, 32), "EXE\\Glowcard /e EXE\\QLsun");
  EXPECT_EQ(line(lines, 33), "EXE\\Chimer EXE\\QLintro");
  EXPECT_EQ(line(lines, 37), "EXE\\ZUrodu /TD D:\\RAM /NT %1 %2 %3 %4 %5 %6 %7 %8 %9");
  EXPECT_EQ(line(lines, 43), "COPY D:\\RAM\\*.INI Temp");
  EXPECT_EQ(line(lines, 47), "DEL D:\\RAM\\*.INI");
  EXPECT_EQ(line(lines, 48), "DEL D:\\RAM\\FnDelta.TXT");
}

TEST(StartBatch, RootsAndSoundWithoutSvga) {
  Selections s;
  // A root must keep its backslash, because "D:" alone means the current directory of that drive.
  // It must not get a second one either: "C:\" gives C:\EXE.
  s.fastTempDir = "D:\\";
  s.soundBlasterPresent = true;
  auto lines = startBatchLines(s, "C:\\");
  EXPECT_EQ(line(lines, 6), "SET GO32=EMU C:\\EXE\\EMU387 NODPMI");
  EXPECT_EQ(line(lines, 18), "COPY Temp\\*.INI D:\\");
  EXPECT_EQ(line(lines, 26), "EXE\\Volux /M 200 /W 200");
  EXPECT_EQ(line(lines, 32), "REM EXE\\Glowcard /e EXE\\QLsun");
  EXPECT_EQ(line(lines, 37), "EXE\\ZUrodu /TD D:\\ %1 %2 %3 %4 %5 %6 %7 %8 %9");
  EXPECT_EQ(line(lines, 43), "COPY D:\\*.INI Temp");
  EXPECT_EQ(line(lines, 47), "DEL D:\\*.INI");
  EXPECT_EQ(line(lines, 48), "DEL D:\\FnDelta.TXT");
}

TEST(StartBatch, PercentSignsAreDoubled) {
  Selections s;
  s.fastTempDir = "D:\\100%\\";
  auto lines = startBatchLines(s, "C:\\%QL%");
  EXPECT_EQ(line(lines, 6), "SET GO32=EMU C:\\%%QL%%\\EXE\\EMU387 NODPMI");
  EXPECT_EQ(line(lines, 18), "COPY Temp\\*.INI D:\\100%%");
  EXPECT_EQ(line(lines, 37), "EXE\\ZUrodu /TD D:\\100%% %1 %2 %3 %4 %5 %6 %7 %8 %9");
  EXPECT_EQ(line(lines, 43), "COPY D:\\100%%\\*.INI Temp");
  EXPECT_EQ(line(lines, 47), "DEL D:\\100%%\\*.INI");
  EXPECT_EQ(line(lines, 48), "DEL D:\\100%%\\FnDelta.TXT");
}

namespace {
// Gathers the messages of writeStartBatch. It outlives a call, so it is cleared before each one.
std::vector<std::string> said;
void collect(const std::string& l) { said.push_back(l); }
}  // namespace

TEST(StartBatch, OldFileIsKeptAsBak) {
  TestSupport::TempDir tmp;
  auto saved = std::filesystem::current_path();
  std::filesystem::current_path(tmp.path());
  said.clear();
  StartBatch::writeStartBatch(Selections(), collect);
  // With no QL.BAT present there is nothing to save, so that message is absent.
  EXPECT_EQ(said, (std::vector<std::string>{"", "   New QL.BAT written."}));
  TestSupport::writeFile(tmp / "QL.BAT", "old bat");
  TestSupport::writeFile(tmp / "QL.BAK", "old bak");
  said.clear();
  StartBatch::writeStartBatch(Selections(), collect);
  EXPECT_EQ(said, (std::vector<std::string>{"", "   QL.BAT saved as QL.BAK", "   New QL.BAT written."}));
  // The previous batch file replaces the older backup, whose text is lost.
  EXPECT_EQ(TestSupport::readFile(tmp / "QL.BAK"), "old bat");
  std::string bat = TestSupport::readFile(tmp / "QL.BAT");
  EXPECT_TRUE(bat.starts_with("@ECHO OFF\r\nREM\r\n"));
  EXPECT_TRUE(bat.ends_with("CTTY CON\r\n"));
  // Runs before tmp is destroyed at the end of the test, so the process does not stay in a deleted
  // folder.
  std::filesystem::current_path(saved);
}

TEST(DirectoryEntry, TypedPathsBecomeDirectories) {
  TestSupport::TempDir tmp;
  auto saved = std::filesystem::current_path();
  std::filesystem::current_path(tmp.path());
  // Taken after the change of directory, like the ".." case below, because relative and blank
  // entries resolve against the current directory.
  const std::string cur = dos::upperCase(TestSupport::dosPath(tmp.path())) + "\\";
  struct Case { const char* typed; bool valid; std::string dir; };
  const Case cases[] = {
      {"d:\\ram", true, "D:\\RAM\\"},
      {"d:", true, "D:\\"},
      {"", true, cur},
      {"   ", true, cur},
      {"tmp", true, cur + "TMP\\"},
      {"  c:\\ram\\  ", true, "C:\\RAM\\"},
      {"..\\x\\..\\y", true, dos::upperCase(dos::expandPath("..\\")) + "Y\\"},
      {"c:\\my dir", false, "C:\\my dir\\"},
  };
  for (const Case& c : cases) {
    auto e = SetupPrompts::directoryEntry(c.typed);
    EXPECT_EQ(e.valid, c.valid) << c.typed;
    // A space inside the path makes the entry invalid, while spaces around it are trimmed.
    if (c.valid) {
      EXPECT_EQ(e.dir, c.dir) << c.typed;
    }
  }
  std::filesystem::current_path(saved);
}

TEST(DirectoryEntry, ALongerDirectoryThanKeptIsRefused) {
  // Directories of 67, 68 and 79 characters with their trailing "\".
  const std::string dir67 = "D:\\" + std::string(63, 'A') + "\\";
  const std::string dir68 = "D:\\" + std::string(64, 'A') + "\\";
  const std::string dir79 = "D:\\" + std::string(75, 'A') + "\\";
  struct Case { std::string typed; size_t keep; bool valid; std::string dir; };
  // The limit counts the trailing backslash, even when it was not typed: 66 characters become 67
  // and pass, 67 become 68 and fail. In the last case 79 characters have no backslash yet; the
  // entry is refused and comes back without one.
  const Case cases[] = {
      {dir67, 67, true, dir67},
      {dir67.substr(0, 66), 67, true, dir67},
      {dir68, 67, false, dir68},
      {dir68.substr(0, 67), 67, false, dir68},
      {dir79, 67, false, dir79},
      {dir79, 79, true, dir79},
      {dir79.substr(0, 78), 79, true, dir79},
      {dir79.substr(0, 78) + "B", 79, false, dir79.substr(0, 78) + "B"},
  };
  for (const Case& c : cases) {
    auto e = SetupPrompts::directoryEntry(c.typed, c.keep);
    EXPECT_EQ(e.valid, c.valid) << c.typed << " kept to " << c.keep;
    // The directory is compared for refused entries too, so they have to come back uncut.
    EXPECT_EQ(e.dir, c.dir) << c.typed << " kept to " << c.keep;
  }
}
