/*
 * Tests the emulated PC: keyboard ring, mouse driver, key names, code page 437, clock, speaker
 * trace, text screen and teletype. They all work on one machine state held by the process, so a
 * test powers it on again before it relies on any content. Settings from environment variables are
 * put in place before powerOn and taken away afterwards. The last tests start this program again
 * as a child process to show that the state is shared through a mapping and not through copied
 * memory.
 */
#include "platform/machine/machine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/cp437.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keys.h"
#include "platform/machine/mousedriver.h"
#include "platform/machine/teletype.h"

namespace {

// The variables go first because powerOn looks at them; a value left in the environment would give
// the test a faked clock or no mouse.
void freshMachine() {
  unsetenv("QL_CLOCK");
  unsetenv("QL_MOUSE");
  machine::powerOn(machine::state());
}

uint16_t biosWord(uint16_t off) { return machine::peekBiosWord(off); }

TEST(KeyboardRing, HoldsFifteenKeysAndDropsTheSixteenth) {
  freshMachine();
  // The high byte is the scan code and the low byte the character, so the low byte alone tells
  // these keys apart.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(machine::putKey(uint16_t(0x1E00 + 'a' + i)));
  // The ring has 16 slots, but one stays free: with all of them used, head would equal tail, which
  // already means empty.
  EXPECT_FALSE(machine::putKey(0x2D78));
  EXPECT_EQ(machine::ringCount(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(machine::readKeyPair(), 0x1E00 + 'a' + i);
  EXPECT_TRUE(machine::ringEmpty());
}

TEST(KeyboardRing, WrapsFromTheLastSlotToTheFirst) {
  freshMachine();
  // Walk head and tail round the ring more than once, one key at a time.
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(machine::putKey(uint16_t(0x1000 + i)));
    uint16_t tail = biosWord(machine::biosKeyTail);
    // The tail is an offset in the BIOS data area. Slots are two bytes wide from 0x1E to 0x3C, 16
    // in all, so 40 keys pass the end twice.
    EXPECT_GE(tail, 0x1E);
    EXPECT_LE(tail, 0x3C);
    EXPECT_EQ(machine::readKeyPair(), 0x1000 + i);
  }
  EXPECT_EQ(biosWord(machine::biosKeyHead), biosWord(machine::biosKeyTail));
}

TEST(KeyboardRing, ReadKeyGivesZeroThenTheScanCodeOfAnExtendedKey) {
  freshMachine();
  machine::putKey(0x3B00);
  machine::putKey(0x1E61);
  // The low byte of 0x3B00 is zero, so one key takes two calls: the first gives 0 and the second
  // the scan code 0x3B, ahead of the 'a' behind it.
  EXPECT_EQ(machine::readKey(), 0);
  EXPECT_TRUE(machine::keyPressed());
  EXPECT_EQ(machine::readKey(), char(0x3B));
  EXPECT_EQ(machine::readKey(), 'a');
}

TEST(KeyboardRing, FlushEmptiesItAndBadEndsAreRepaired) {
  freshMachine();
  machine::putKey(0x1E61);
  machine::putKey(0x1E61);
  machine::flushKeyboard();
  EXPECT_TRUE(machine::ringEmpty());
  // 0x00FF lies outside the ring. After the repair the key goes into the first slot, 0x1E, and the
  // tail moves on to 0x20.
  machine::pokeBiosWord(machine::biosKeyTail, 0x00FF);
  EXPECT_TRUE(machine::putKey(0x1E61));
  EXPECT_EQ(biosWord(machine::biosKeyTail), 0x20);
}

TEST(KeyboardRing, TypedKeysWaitBehindAFullRingAndArriveInOrder) {
  freshMachine();
  const std::string typed = "d:\\music\\a234567890123456789012345678901234";  // a paste of 40
  // Unlike putKey, typeKey accepts keys when the ring is full: 15 go in and the others wait in a
  // queue behind it.
  for (char c : typed) EXPECT_TRUE(machine::typeKey(uint16_t(0x1E00 | uint8_t(c))));
  EXPECT_EQ(machine::ringCount(), 15);
  EXPECT_FALSE(machine::putKey(0x2D78)) << "a stuffed key keeps the ring's rules";
  std::string read;
  while (!machine::ringEmpty()) read += char(machine::readKeyPair() & 0xFF);
  EXPECT_EQ(read, typed);
  machine::putKey(0x1E61);
  machine::typeKey(0x3062);
  EXPECT_EQ(machine::readKeyPair(), 0x1E61) << "a stuffed key before the typed one behind it";
  EXPECT_EQ(machine::readKeyPair(), 0x3062);

  // Fifteen of these fill the ring and five wait, so the flush has both places to clear.
  for (int i = 0; i < 20; ++i) machine::typeKey(0x1E61);
  machine::flushKeyboard();
  EXPECT_TRUE(machine::ringEmpty()) << "flushing empties the keys typed ahead too";
  EXPECT_FALSE(machine::keyAvailable());
}

TEST(MouseDriver, ResetHidesCentresAndOpensTheWholeTextScreen) {
  freshMachine();
  uint16_t buttons = 0;
  EXPECT_EQ(machine::mouseDriverReset(buttons), 0xFFFF);
  EXPECT_EQ(buttons, 3);
  uint16_t b, x, y;
  machine::mouseDriverStatus(b, x, y);
  // The middle of the driver's 640 x 200 coordinates for the text screen, which do not depend on
  // the character size.
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 100);
  EXPECT_FALSE(machine::pointerView().shown);
  // Positions outside the range are moved to its nearest edge and not refused.
  machine::mouseDriverSetPos(5000, -4);
  machine::mouseDriverStatus(b, x, y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 0);
}

TEST(MouseDriver, RangesConfineThePointerAndAreSwappedWhenReversed) {
  freshMachine();
  // The reversed ends are taken as 1 to 632, so input at x 0 comes out as 1 and y 400 as 349.
  machine::mouseDriverXRange(632, 1);
  machine::mouseDriverYRange(15, 349);
  machine::mouseInput(0, 400, 0);
  uint16_t b, x, y;
  machine::mouseDriverStatus(b, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 349);
  // A range of one value is allowed and pins the pointer to that column.
  machine::mouseDriverXRange(80, 80);
  machine::mouseInput(300, 20, 0);
  machine::mouseDriverStatus(b, x, y);
  EXPECT_EQ(x, 80);
}

TEST(MouseDriver, CountsPressesAndReleasesBetweenCalls) {
  freshMachine();
  // The last argument is a mask of the buttons held, 1 for left and 2 for right, and a press or
  // release is a change from the call before. Here left goes down, up at x 16 and down again at x
  // 24, then right joins it.
  machine::mouseInput(8, 8, 1);
  machine::mouseInput(16, 8, 0);
  machine::mouseInput(24, 16, 1);
  machine::mouseInput(24, 16, 3);
  uint16_t b, n, x, y;
  machine::mouseDriverPressInfo(0, b, n, x, y);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(x, 24);
  EXPECT_EQ(y, 16);
  // Asking clears the count just read. The presses of the other button and the releases are
  // counted apart and survive, as the next calls show.
  machine::mouseDriverPressInfo(0, b, n, x, y);
  EXPECT_EQ(n, 0);
  machine::mouseDriverPressInfo(1, b, n, x, y);
  EXPECT_EQ(n, 1);
  machine::mouseDriverReleaseInfo(0, b, n, x, y);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(x, 16);
}

TEST(MouseDriver, ShowCountsUpToZeroAndNoDriverAnswersNothing) {
  freshMachine();
  // The pointer shows at a count of 0, and power-on leaves it at -1. Two shows are needed after
  // this hide; the third does not lift the count above 0, so a single hide is enough to remove the
  // pointer again.
  machine::mouseDriverHide();  // -2
  machine::mouseDriverShow();
  EXPECT_FALSE(machine::pointerView().shown);
  machine::mouseDriverShow();
  machine::mouseDriverShow();
  EXPECT_TRUE(machine::pointerView().shown);
  machine::mouseDriverHide();
  EXPECT_FALSE(machine::pointerView().shown);

  setenv("QL_MOUSE", "none", 1);
  machine::powerOn(machine::state());
  unsetenv("QL_MOUSE");
  uint16_t buttons = 7;
  EXPECT_EQ(machine::mouseDriverReset(buttons), 0);
  // A null interrupt vector is how a program finds that no mouse driver is loaded.
  EXPECT_EQ(machine::mouseVector().segment, 0);
  EXPECT_EQ(machine::mouseVector().offset, 0);
}

TEST(Keys, NamesGiveTheBiosPairs) {
  struct Case {
    const char* name;
    // Scan code in the high byte, character in the low one. Names of special keys ignore case, as
    // f10 shows, but a single character keeps it: a is 0x1E61 and A is 0x1E41. Alt leaves the low
    // byte zero.
    uint16_t pair;
  } cases[] = {
      {"Enter", 0x1C0D},     {"Ctrl-Enter", 0x1C0A}, {"Esc", 0x011B},     {"Tab", 0x0F09},
      {"Shift-Tab", 0x0F00}, {"Backspace", 0x0E08},  {"Space", 0x3920},   {"Up", 0x4800},
      {"Down", 0x5000},      {"Left", 0x4B00},       {"Right", 0x4D00},   {"Home", 0x4700},
      {"End", 0x4F00},       {"PgUp", 0x4900},       {"PgDn", 0x5100},    {"Ins", 0x5200},
      {"Del", 0x5300},       {"F1", 0x3B00},         {"f10", 0x4400},     {"Alt-F1", 0x6800},
      {"Alt-F10", 0x7100},   {"Shift-F2", 0x5500},   {"Ctrl-F3", 0x6000}, {"Alt-x", 0x2D00},
      {"Alt-H", 0x2300},     {"Alt-1", 0x7800},      {"Alt-0", 0x8100},   {"Ctrl-A", 0x1E01},
      {"a", 0x1E61},         {"A", 0x1E41},          {"~", 0x297E},       {"/", 0x352F},
      {"Ctrl-Left", 0x7300},
  };
  for (const Case& c : cases) {
    uint16_t pair = 0;
    EXPECT_TRUE(machine::keyByName(c.name, pair)) << c.name;
    EXPECT_EQ(pair, c.pair) << c.name;
  }
  uint16_t pair;
  EXPECT_FALSE(machine::keyByName("F13", pair));
  EXPECT_FALSE(machine::keyByName("Alt-", pair));
  EXPECT_FALSE(machine::keyByName("Alt-;", pair));
}

TEST(Cp437, EveryByteHasACharacterThatLeadsBack) {
  // Two bytes sharing one character could not both lead back, so this also proves that the mapping
  // has no duplicates. Byte 0 is left out.
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(machine::unicodeToCp437(machine::cp437ToUnicode(uint8_t(b))), b) << b;
  EXPECT_EQ(machine::cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
  EXPECT_EQ(machine::unicodeToCp437(U'€'), -1);
  char32_t u;
  // The result is the number of bytes used. Zero asks for more input, while a byte that can start
  // no character uses 1 and gives the replacement character.
  EXPECT_EQ(machine::decodeUtf8("\xE2\x95", u), 0u);  // cut inside a character
  EXPECT_EQ(machine::decodeUtf8("\xFFx", u), 1u);
  EXPECT_EQ(u, 0xFFFDu);
}

TEST(Clock, ParsesTimesOfDay) {
  struct Case {
    const char* text;
    bool ok;
    // Milliseconds since midnight: 9:05:07 is 32400000 + 300000 + 7000. A fraction must have two
    // digits, so .99 adds 990 and .5 is refused.
    int64_t ms;
  } cases[] = {
      {"12:00", true, 43200000},
      {"9:05:07", true, 32707000},
      {"23:59:59.99", true, 86399990},
      {"24:00", false, 0},
      {"12:60", false, 0},
      {"12:00:00.5", false, 0},
      {"noon", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    int64_t ms = -1;
    EXPECT_EQ(machine::parseClock(c.text, ms), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ms, c.ms) << c.text;
    }
  }
}

TEST(Clock, AFakedClockMovesOnlyByDelayAndSteps) {
  setenv("QL_CLOCK", "23:59:59.50", 1);
  machine::powerOn(machine::state());
  unsetenv("QL_CLOCK");
  EXPECT_TRUE(machine::clockFaked());
  machine::TimeOfDay t = machine::timeOfDay();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.hundredths, 50);
  // 23:59:59.50 plus 600 ms is 0:00:00.10 of the next day.
  machine::delay(600);  // passes midnight, without sleeping
  t = machine::timeOfDay();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 10);
  machine::advanceClock(30000);
  EXPECT_EQ(machine::timeOfDay().second, 30);
}

TEST(Clock, TheMonotonicReadingFollowsTheFakedClockPastMidnight) {
  freshMachine();  // the host's clock first
  int64_t start = machine::monotonicMs();
  machine::hostSleep(20);
  int64_t later = machine::monotonicMs();
  // Only a lower bound holds here, as the host may sleep longer than asked.
  EXPECT_GE(later - start, 20);
  // Faking from the host's time on loses none of the step that turned it on.
  machine::advanceClock(5000);
  EXPECT_GE(machine::monotonicMs() - later, 5000);
  // The second of room allows for real time that passes around the change to the faked clock.
  EXPECT_LT(machine::monotonicMs() - later, 6000);

  // Setting the clock may jump, so the reading to compare with is taken after it. The delay then
  // takes the time of day round to 500 ms past midnight, while the monotonic reading must still
  // grow by the full 1500.
  machine::setClock(86399000);  // 23:59:59
  int64_t beforeMidnight = machine::monotonicMs();
  machine::delay(1500);
  EXPECT_EQ(machine::monotonicMs() - beforeMidnight, 1500);
  machine::advanceClock(30000);
  EXPECT_EQ(machine::monotonicMs() - beforeMidnight, 31500);
  machine::hostSleep(20);  // the faked clock stands still
  EXPECT_EQ(machine::monotonicMs() - beforeMidnight, 31500);
}

TEST(Speaker, TonesGoToTheTrace) {
  std::string file = testing::TempDir() + "speaker-trace.txt";
  // A trace left by an earlier run would spoil the comparison of the whole text.
  std::remove(file.c_str());
  setenv("QL_TRACE", file.c_str(), 1);
  setenv("QL_CLOCK", "10:00", 1);
  machine::powerOn(machine::state());
  machine::sound(110);
  machine::delay(100);
  machine::noSound();
  // This delay falls after the tone has stopped, and the expected trace leaves it out.
  machine::delay(50);
  unsetenv("QL_TRACE");
  unsetenv("QL_CLOCK");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "sound 110\ndelay 100\nnosound\n");
}

TEST(Bios, TextModeClearsTheScreenAndHomesTheCursor) {
  freshMachine();
  machine::videoMemory()[0] = 'X';
  machine::setCursorPos(0, 5, 7);
  int r, c;
  machine::getCursorPos(0, r, c);
  EXPECT_EQ(r, 5);
  EXPECT_EQ(c, 7);
  machine::setVideoMode(0x10);
  EXPECT_EQ(machine::videoMode(), 0x10);
  machine::setVideoMode(3);
  EXPECT_EQ(machine::videoMemory()[0], ' ');
  EXPECT_EQ(machine::videoMemory()[1], 0x07);
  machine::getCursorPos(0, r, c);
  EXPECT_EQ(r + c, 0);
  EXPECT_EQ(machine::cursorShape(), 0x0607);
  EXPECT_TRUE(machine::cursorShapeVisible(0x0607));
  // In 0x2607 bit 5 of the start line switches the cursor off; in 0x0806 the start line, 8, lies
  // below the end line, 6.
  EXPECT_FALSE(machine::cursorShapeVisible(0x2607));
  EXPECT_FALSE(machine::cursorShapeVisible(0x0806));
}

std::string screenRow(int row) {
  std::string text;
  // A cell is two bytes, the character and then its attribute, and a row is 80 cells.
  for (int c = 0; c < machine::textCols; ++c) text += char(machine::videoMemory()[2 * (row * 80 + c)]);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

uint8_t attrAt(int row, int col) { return machine::videoMemory()[2 * (row * 80 + col) + 1]; }

TEST(Teletype, WritesAtTheCursorAsTheConsoleDoes) {
  freshMachine();
  machine::videoMemory()[2 * (3 * 80 + 2) + 1] = 0x1E;
  machine::setCursorPos(0, 3, 2);
  // The tab goes from column 4 to 8, where c lands. On the next row the backspace steps back onto
  // y, Z replaces it, and the bell leaves the cursor alone.
  machine::teletype("ab\tc\r\nxy\bZ\a");
  EXPECT_EQ(screenRow(3), "  ab    c");
  EXPECT_EQ(attrAt(3, 2), 0x1E) << "a character keeps the cell's attribute";
  EXPECT_EQ(screenRow(4), "xZ");
  int r, c;
  machine::getCursorPos(0, r, c);
  EXPECT_EQ(r, 4);
  EXPECT_EQ(c, 2);

  machine::setCursorPos(0, 24, 78);
  machine::videoMemory()[1] = 0x4F;
  // 1 and 2 take the last two columns. 3 wraps below row 24, so the screen moves up one row and
  // the text from row 3 is then on row 2.
  machine::teletype("123");
  EXPECT_EQ(screenRow(23), std::string(78, ' ') + "12") << "wrapped after column 80, scrolled";
  EXPECT_EQ(screenRow(24), "3");
  EXPECT_EQ(attrAt(24, 5), 0x07) << "the new row is light grey on black";
  EXPECT_EQ(screenRow(2), "  ab    c");
  // The cursor is on the last row, so each line feed scrolls, and row 2 ends up as row 0.
  machine::teletype("\n\n");
  EXPECT_EQ(screenRow(0), "  ab    c");
}

// Started again as the child of a sharing test, this program does the child's part
// before any test runs and ends.
const int childRole = [] {
  // This runs while globals are initialised, before main. Without the variable it does nothing;
  // with it, the process ends here and no tests run.
  const char* role = std::getenv("QL_MACHINE_TEST_CHILD");
  if (!role) return 0;
  bool ok = true;
  if (std::strcmp(role, "parent") == 0) {
    // The screen byte is compared first, so the key is taken from the shared ring only if the
    // parent's screen was found.
    ok = machine::videoMemory()[10] == 'P' && machine::readKeyPair() == 0x256B;
    machine::videoMemory()[12] = 'C';
  } else {
    machine::videoMemory()[0] = 'N';
  }
  _exit(ok ? 0 : 1);
}();

// Runs this test program again as a child in the given role.
int runChild(const char* role) {
  pid_t pid = fork();
  if (pid == 0) {
    // Set after the fork, so the parent's environment does not change.
    setenv("QL_MACHINE_TEST_CHILD", role, 1);
    execl("/proc/self/exe", "machine_test", static_cast<char*>(nullptr));
    // Reached only if the program could not be started. The caller sees 127, or -1 for a child
    // ended by a signal.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The exec discards the memory copied by fork, so the child can see 'P' and the key only through
// the shared state, and its own changes come back the same way.
TEST(SharedState, AChildMapsTheStateOfItsParent) {
  freshMachine();
  machine::videoMemory()[10] = 'P';
  machine::putKey(0x256B);
  EXPECT_EQ(runChild("parent"), 0);
  EXPECT_EQ(machine::videoMemory()[12], 'C');
  EXPECT_TRUE(machine::ringEmpty());  // the child read the key
}

TEST(SharedState, ANamedFileIsCreatedWhereTheVariableSays) {
  std::string file = testing::TempDir() + "machine-state-file";
  std::remove(file.c_str());
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  std::string saved = std::getenv("QL_MACHINE") ? std::getenv("QL_MACHINE") : "";
  setenv("QL_MACHINE", file.c_str(), 1);
  int code = runChild("named");
  if (saved.empty())
    unsetenv("QL_MACHINE");
  else
    setenv("QL_MACHINE", saved.c_str(), 1);
  // Asserted after the variable is restored, since a failure leaves the test at once.
  ASSERT_EQ(code, 0);
  int fd = open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  void* p = mmap(nullptr, sizeof(machine::MachineState), PROT_READ, MAP_SHARED, fd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  ASSERT_NE(p, MAP_FAILED);
  auto* s = static_cast<machine::MachineState*>(p);
  EXPECT_EQ(std::string(s->magic), "QLMACH1");
  EXPECT_EQ(s->video[0], 'N');
  munmap(p, sizeof *s);
  std::remove(file.c_str());
}

}  // namespace
