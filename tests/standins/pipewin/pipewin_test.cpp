// Runs PIPEWIN.EXE from the suite tree the way its callers do, on a screen full
// of a pattern, and reads the shared video memory afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/bios.h"
#include "platform/machine/machine.h"
#include "tests/support/temptree.h"
#include "ui/swapexec/swapexec.h"

namespace {

const uint8_t patternAttr = 0x1E;

char patternChar(int row, int col) { return char('a' + (row * 7 + col) % 26); }

uint8_t* cell(int row, int col) {
  return machine::videoMemory() + ((row - 1) * machine::textCols + (col - 1)) * 2;
}

struct Window {
  int left, top, right, bottom;
  uint8_t attr;
};

class PipewinRun : public ::testing::Test {
 protected:
  void SetUp() override {
    paint();
    // The command: N numbered lines with a box-drawing character, then the
    // data file of the current directory, then exit code M.
    tree.file("WORK/LINES.BAT",
              "#!/bin/sh\ni=1\nwhile [ $i -le $1 ]; do echo \"line $i \xE2\x94\x80\"; "
              "i=$((i+1)); done\ncat DATA.TXT\nexit $2\n",
              true);
    tree.file("WORK/DATA.TXT", "data here");
    tree.enter("WORK");
    unsetenv("COMSPEC");
    SwapExec::swapExecInit();
  }

  static void paint() {
    machine::state();
    for (int row = 1; row <= machine::textRows; ++row)
      for (int col = 1; col <= machine::textCols; ++col) {
        cell(row, col)[0] = uint8_t(patternChar(row, col));
        cell(row, col)[1] = patternAttr;
      }
  }

  int pipewin(const std::string& commandLine) {
    std::string exe = dos::toDos(std::string(std::getenv("QL_TREE")) + "/EXE/PIPEWIN.EXE");
    return SwapExec::execSwapped(exe, commandLine, SwapExec::swapAnyMedium, 0xFFFF, false);
  }

  std::string rowText(int row, int left, int right) {
    std::string s;
    for (int col = left; col <= right; ++col) s += char(cell(row, col)[0]);
    return s;
  }

  std::string dump() {
    std::string s;
    for (int row = 1; row <= machine::textRows; ++row) s += rowText(row, 1, 80) + "\n";
    return s;
  }

  // The window holds `lines` from its top row on, blanks below; every cell in
  // the window has its attribute and every cell outside still holds the pattern.
  void expectScreen(const Window& w, const std::vector<std::string>& lines) {
    int width = w.right - w.left + 1;
    for (int row = 1; row <= machine::textRows; ++row)
      for (int col = 1; col <= machine::textCols; ++col) {
        bool inside = row >= w.top && row <= w.bottom && col >= w.left && col <= w.right;
        if (inside) {
          ASSERT_EQ(cell(row, col)[1], w.attr) << row << "," << col << "\n" << dump();
        } else {
          ASSERT_EQ(char(cell(row, col)[0]), patternChar(row, col)) << row << "," << col << "\n" << dump();
          ASSERT_EQ(cell(row, col)[1], patternAttr) << row << "," << col;
        }
      }
    for (int row = w.top; row <= w.bottom; ++row) {
      size_t i = size_t(row - w.top);
      std::string expected = i < lines.size() ? lines[i] : "";
      expected.resize(size_t(width), ' ');
      EXPECT_EQ(rowText(row, w.left, w.right), expected) << "row " << row << "\n" << dump();
    }
  }

  static std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back("line " + std::to_string(i) + " \xC4");
    return v;
  }

  TempTree tree;
};

}  // namespace

// Runpick's right pane (scrolled, exit code passed on), QLSETUP's lower half, and
// Voxed's literal, which describes no window: the frame Voxed draws holds it.
TEST_F(PipewinRun, ShowsTheOutputInTheCallersWindow) {
  struct Case {
    const char* commandLine;
    int exitCode;
    Window window;
    int firstLine, lastLine;
  };
  const Case cases[] = {
      {"N47F70725027923 LINES.BAT 30 3", 3, {25, 2, 79, 23, 0x47}, 10, 30},
      {"N70707001148023 LINES.BAT 3 0", 0, {1, 14, 80, 23, 0x70}, 1, 3},
      {"I94V32900900133 LINES.BAT 20 0", 0, {13, 6, 67, 19, 0x70}, 8, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    paint();
    EXPECT_EQ(pipewin(c.commandLine), c.exitCode);
    std::vector<std::string> lines = numbered(c.firstLine, c.lastLine);
    lines.push_back("data here");
    expectScreen(c.window, lines);
  }
}

TEST_F(PipewinRun, ACommandThatCannotRunIsReported) {
  EXPECT_EQ(pipewin("S47F70725027923 NOSUCH a b"), 1);
  expectScreen({25, 2, 79, 23, 0x47}, {"Bad command or file name"});
}
