/*
 * Tests the script front end, which feeds keys, mouse moves, clock changes and dumps to the
 * emulated machine. Parsing is tested on text alone: one line may become several steps, and an
 * error names its line. The run tests write a script file, then call poll as an idle program would
 * and read the machine's input in between, because a step is held back until the one before has
 * been taken and the screen is at rest.
 */
#include "platform/script/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/mousedriver.h"

using script::Step;

namespace {

// Relative file names are resolved against /base. A parse error is reported but does not stop the
// test, which gets whatever steps were made.
std::vector<Step> parsed(const std::string& text) {
  std::vector<Step> steps;
  std::string error;
  EXPECT_TRUE(script::parseScript(text, "/base", steps, error)) << error;
  return steps;
}

TEST(ScriptParse, StepsOfEveryKind) {
  std::vector<Step> s = parsed(
      "# a comment\n"
      "\n"
      "key F1 Alt-x Enter\r\n"
      "text a B\n"
      "pair 3b00\n"
      "move 10 5\n"
      "movepx 639 349\n"
      "click left 3 2\n"
      "press right\n"
      "clock +30\n"
      "clock 23:59:59\n"
      "dump screen.txt\n"
      "png /tmp/p.png\n");
  // A line gives one step per key or character, and a click gives three: move, press and release.
  // Comments and blank lines give none.
  ASSERT_EQ(s.size(), 17u);
  EXPECT_EQ(s[0].pair, 0x3B00);
  EXPECT_EQ(s[1].pair, 0x2D00);
  EXPECT_EQ(s[2].pair, 0x1C0D);
  // Comments and blank lines still count in the line number.
  EXPECT_EQ(s[2].line, 3);
  EXPECT_EQ(s[3].pair, 0x1E61);
  EXPECT_EQ(s[4].pair, 0x3920);
  EXPECT_EQ(s[5].pair, 0x3042);
  EXPECT_EQ(s[6].pair, 0x3B00);
  EXPECT_EQ(s[7].kind, Step::Move);
  // Text cells count from 1 and are 8 units wide and high: (10 - 1) * 8 = 72 and (5 - 1) * 8 = 32.
  // movepx takes its numbers unchanged.
  EXPECT_EQ(s[7].x, 72);
  EXPECT_EQ(s[7].y, 32);
  EXPECT_EQ(s[8].x, 639);
  EXPECT_EQ(s[9].kind, Step::Move);
  EXPECT_EQ(s[9].x, 16);
  EXPECT_EQ(s[10].kind, Step::Press);
  EXPECT_EQ(s[11].kind, Step::Release);
  EXPECT_EQ(s[11].button, 0);
  EXPECT_EQ(s[12].kind, Step::Press);
  EXPECT_EQ(s[12].button, 1);
  EXPECT_EQ(s[13].kind, Step::ClockStep);
  EXPECT_EQ(s[13].ms, 30000);
  EXPECT_EQ(s[14].kind, Step::ClockSet);
  EXPECT_EQ(s[14].ms, 86399000);
  EXPECT_EQ(s[15].file, "/base/screen.txt");
  EXPECT_EQ(s[16].file, "/tmp/p.png");
}

TEST(ScriptParse, FaultyLinesAreNamed) {
  const char* faulty[] = {
      "key",      "key F13",      "text €", "pair 12345", "pair zz",     "move 1", "move a b",
      "click up", "click left 1", "clock",  "clock +x",   "clock 25:00", "dump",   "jump 3",
  };
  for (const char* line : faulty) {
    std::vector<Step> steps;
    std::string error;
    EXPECT_FALSE(script::parseScript(std::string("key a\n") + line + "\n", ".", steps, error))
        << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

TEST(ScriptDump, TextThenAttributesThenTheCursor) {
  machine::powerOn(machine::state());
  uint8_t* v = machine::videoMemory();
  v[0] = 0xC9;
  v[1] = 0x1E;
  v[2] = 'A';
  v[80 * 2 * 24 + 79 * 2] = 'z';
  machine::setCursorPos(0, 24, 0);
  std::string d = script::screenDump();
  std::istringstream in(d);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // 25 rows of text, 25 rows of attributes and the cursor line. Trailing blanks are cut from text
  // rows, while attribute rows keep two hex digits for each of 80 cells.
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[0], "╔A");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[24], std::string(79, ' ') + "z");
  EXPECT_EQ(lines[25].substr(0, 6), "1E0707");
  EXPECT_EQ(lines[25].size(), 160u);
  // Row and column count from 1 here, although setCursorPos counts from 0.
  EXPECT_EQ(lines[50], "cursor 25 1 0607 shown");
}

class ScriptRun : public testing::Test {
 protected:
  void SetUp() override {
    // With a faked clock the time moves only when a step or a delay moves it, so the clock checks
    // can be exact.
    setenv("QL_CLOCK", "08:00", 1);
    machine::powerOn(machine::state());
    unsetenv("QL_CLOCK");
  }
  std::string write(const std::string& name, const std::string& text) {
    std::string path = testing::TempDir() + name;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // front end opens it.
    std::ofstream(path) << text;
    return path;
  }
  // Asks for input n times, as an idle program does.
  static void idle(script::ScriptFrontEnd& f, int n) {
    for (int i = 0; i < n; ++i) f.poll();
  }
};

TEST_F(ScriptRun, AStepWaitsUntilThePreviousInputIsTaken) {
  script::ScriptFrontEnd f(write("steps.txt", "key a b\nclock +30\n"));
  idle(f, 10);
  EXPECT_EQ(machine::ringCount(), 1);  // "a" is typed; "b" waits for it to be read
  idle(f, 10);
  EXPECT_EQ(machine::ringCount(), 1);
  EXPECT_EQ(machine::readKeyPair(), 0x1E61);
  idle(f, 10);
  EXPECT_EQ(machine::readKeyPair(), 0x3062);
  // Ten polls passed with "b" still in the ring, and they must not have let the clock step
  // through.
  EXPECT_EQ(machine::timeOfDay().second, 0);
  idle(f, 10);
  EXPECT_EQ(machine::timeOfDay().second, 30);
}

TEST_F(ScriptRun, AMouseStepWaitsUntilTheDriverIsAsked) {
  script::ScriptFrontEnd f(write("mouse.txt", "click left 10 5\nkey x\n"));
  uint16_t b, n, x, y;
  machine::mouseDriverReset(b);
  idle(f, 10);  // the move
  // This question to the driver also releases the next step. Without it, polling alone would never
  // reach the press.
  machine::mouseDriverStatus(b, x, y);
  EXPECT_EQ(x, 72);
  EXPECT_EQ(y, 32);
  idle(f, 10);  // the press
  machine::mouseDriverStatus(b, x, y);
  EXPECT_EQ(b, 1);
  idle(f, 10);  // the release
  machine::mouseDriverPressInfo(0, b, n, x, y);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(machine::ringEmpty());
  idle(f, 10);
  EXPECT_EQ(machine::ringCount(), 1);
}

TEST_F(ScriptRun, AChangingScreenHoldsTheNextStepBack) {
  script::ScriptFrontEnd f(write("busy.txt", "key a\n"));
  for (int i = 0; i < 20; ++i) {
    // The screen differs before each poll, so the front end never sees it at rest. Once the writes
    // stop, four polls are enough for the key.
    machine::videoMemory()[0] = uint8_t('0' + i % 10);
    machine::noteVideoWrite();
    f.poll();
  }
  EXPECT_TRUE(machine::ringEmpty());
  idle(f, 4);
  EXPECT_EQ(machine::ringCount(), 1);
}

TEST_F(ScriptRun, DumpsGoBesideTheScript) {
  std::string dumpFile = testing::TempDir() + "dumped.txt";
  // Removed first, so that a dump from an earlier run cannot pass for this one.
  std::remove(dumpFile.c_str());
  script::ScriptFrontEnd f(write("dump.txt", "dump dumped.txt\n"));
  machine::videoMemory()[0] = 'D';
  idle(f, 10);
  std::ifstream in(dumpFile);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "D");
}

}  // namespace
