// Scripted input and screen dumps for tests: with QL_SCRIPT=file the front end
// takes its input from the script instead of a terminal, through the same keyboard
// ring and mouse driver, and children of the process go on with the same script.
//
// A script has one step a line ("#" starts a comment line; blank lines are skipped):
//   key NAME...          keys by name, each a step: Enter, Esc, Tab, Backspace, Space,
//                        Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
//                        F1..F12, a single character; with Shift-, Ctrl-, Alt- before
//   text TEXT            the rest of the line typed, a key for each character
//   pair HHHH            a raw key pair in hex: scan code, then character
//   move COL ROW         the mouse pointer to a text cell (8 x 8 pixels a cell)
//   movepx X Y           the mouse pointer to a pixel
//   press BUTTON         left, right or middle goes down; release BUTTON: up again
//   click BUTTON [COL ROW]   (moves first, then) a press and a release
//   clock +SECONDS       the clock moves on (it is faked from then on);
//   clock HH:MM[:SS[.hh]]    or is set
//   dump FILE            the screen: 25 lines of text (the PC character set as
//                        UTF-8, trailing blanks cut), 25 lines of attributes (two
//                        hex digits a cell), then "cursor ROW COL SHAPE shown|hidden"
//   png FILE             the graphics screen, written by the front end that draws it
// FILE is taken relative to the script's directory.
//
// A step is taken when the program asks for input and is idle: what the previous
// step typed has been read (the keyboard ring is empty, the mouse position or the
// button's counters were asked for; or the program kept asking 200 times without
// taking it and without changing the screen), and the program then asked three
// times more without changing the screen. When the script is done and the program keeps
// waiting for input, it ends (machine::inputEnded). A faulty script ends the
// program with a message naming the line, exit code 98.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/screenwatch.h"

namespace script {

const int scriptErrorExitCode = 98;

struct Step {
  enum Kind { Key, Move, Press, Release, ClockStep, ClockSet, Dump, Png } kind = Key;
  uint16_t pair = 0;
  int x = 0, y = 0;
  int button = 0;
  int64_t ms = 0;
  std::string file;
  int line = 0;
};

// Reads a script's text into steps; false with a message naming the line.
bool parseScript(const std::string& text, const std::string& baseDir, std::vector<Step>& steps,
                 std::string& error);

// The screen dump described above.
std::string screenDump();

// The writer of "png" steps, registered by the front end that draws graphics.
using PngWriter = void (*)(const std::string& hostPath);
void setPngWriter(PngWriter writer);

class ScriptFrontEnd : public machine::FrontEnd {
 public:
  // Reads the script (a faulty one ends the program).
  explicit ScriptFrontEnd(const std::string& hostPath);

  void poll() override;
  void wait(int ms) override;
  void handOver() override;
  void takeBack() override;

 private:
  enum class Await { None, Keys, Position, Button };
  bool consumed() const;
  void perform(const Step& step);

  std::vector<Step> steps_;
  machine::ScreenWatch watch_;
  Await await_ = Await::None;
  uint32_t awaitSerial_ = 0;
  int awaitButton_ = 0;
  int untakenQuiet_ = 0;
  int quiet_ = 0;
  bool justStepped_ = false;
  bool handedOver_ = false;
};

}  // namespace script
