/*
 * Turns a script into steps and plays them into the virtual PC one at a time, as the program polls
 * for input. The constructor parses the whole file, so a line that does not parse ends the process
 * before it plays a step. Each poll checks whether the last step's input was taken, counts the
 * polls without a screen change and, after enough of them, lets perform play the next step and
 * note what to wait for. The place in the script is scriptStep in the machine state, not a member,
 * so that parent and child processes go on from one another.
 */
#include "platform/script/script.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/cp437.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keys.h"
#include "platform/machine/mousedriver.h"

namespace script {

namespace {

const int quietPollsBeforeStep = 3;
// Counted after the last step, before the program is told that its input has ended.
const int quietPollsAtEnd = 1000;
// A program that idles this long without taking a step's input does not ask for
// it (a move where only the buttons are read): the script goes on.
const int quietPollsUntaken = 200;

// Null until a front end registers one; a png step fails while it is.
PngWriter pngWriter = nullptr;

[[noreturn]] void failure(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "QL_SCRIPT: %s\n", message.c_str());
  std::fflush(stderr);
  std::exit(scriptErrorExitCode);
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

// Nine characters at most keep the value inside an int; trailing letters and negative values are
// refused.
bool toInt(const std::string& s, int& v) {
  if (s.empty() || s.size() > 9) return false;
  char* end = nullptr;
  long n = std::strtol(s.c_str(), &end, 10);
  if (*end || n < 0) return false;
  v = int(n);
  return true;
}

bool buttonNumber(const std::string& s, int& b) {
  if (s == "left")
    b = 0;
  else if (s == "right")
    b = 1;
  else if (s == "middle")
    b = 2;
  else
    return false;
  return true;
}

std::string joinPath(const std::string& dir, const std::string& file) {
  if (file.empty() || file[0] == '/' || dir.empty()) return file;
  return dir + "/" + file;
}

// One line of the script into steps; an empty message when it reads.
std::string parseLine(const std::string& line, int number, const std::string& baseDir,
                      std::vector<Step>& steps) {
  std::vector<std::string> w = words(line);
  if (w.empty() || w[0][0] == '#') return "";
  const std::string& cmd = w[0];
  Step s;
  s.line = number;
  // Adds a copy, so the caller can change s and add it again, as click does.
  auto add = [&](Step step) { steps.push_back(step); };
  if (cmd == "key") {
    if (w.size() < 2) return "key needs a name";
    for (size_t i = 1; i < w.size(); ++i) {
      if (!machine::keyByName(w[i], s.pair)) return "unknown key " + w[i];
      add(s);
    }
  } else if (cmd == "text") {
    // Cut from the raw line instead of the words, so that blanks inside and after the text are
    // typed too; only one blank after the command is dropped.
    size_t at = line.find("text") + 4;
    if (at < line.size() && line[at] == ' ') ++at;
    std::string_view rest(line);
    rest.remove_prefix(std::min(at, line.size()));
    while (!rest.empty()) {
      char32_t u;
      size_t len = machine::decodeUtf8(rest, u);
      // A length of 0 must be refused here: nothing would be removed from rest and the loop would
      // never end.
      int cp = len ? machine::unicodeToCp437(u) : -1;
      if (cp <= 0) return "a character of the text has no key";
      s.pair = machine::charKeyPair(uint8_t(cp));
      add(s);
      rest.remove_prefix(len);
    }
  } else if (cmd == "pair") {
    if (w.size() != 2 || w[1].size() > 4) return "pair needs four hex digits";
    char* end = nullptr;
    unsigned long v = std::strtoul(w[1].c_str(), &end, 16);
    if (*end) return "pair needs four hex digits";
    s.pair = uint16_t(v);
    add(s);
  } else if (cmd == "move" || cmd == "movepx") {
    int a, b;
    if (w.size() != 3 || !toInt(w[1], a) || !toInt(w[2], b)) return cmd + " needs two numbers";
    s.kind = Step::Move;
    // Cells count from 1 and pixels from 0: "move 3 2" gives x 16, y 8, the top left pixel of the
    // cell.
    s.x = cmd == "move" ? (a - 1) * 8 : a;
    s.y = cmd == "move" ? (b - 1) * 8 : b;
    add(s);
  } else if (cmd == "press" || cmd == "release" || cmd == "click") {
    if (w.size() < 2 || !buttonNumber(w[1], s.button)) return cmd + " needs left, right or middle";
    if (cmd == "click" && w.size() == 4) {
      Step m = s;
      int a, b;
      if (!toInt(w[2], a) || !toInt(w[3], b)) return "click needs a column and a row";
      m.kind = Step::Move;
      m.x = (a - 1) * 8;
      m.y = (b - 1) * 8;
      add(m);
    } else if (w.size() != 2) {
      return cmd + ": too many words";
    }
    // A click passes this test and the next one, so it becomes two steps and the program gets a
    // chance to see the button down in between.
    if (cmd != "release") {
      s.kind = Step::Press;
      add(s);
    }
    if (cmd != "press") {
      s.kind = Step::Release;
      add(s);
    }
  } else if (cmd == "clock") {
    if (w.size() != 2) return "clock needs +SECONDS or HH:MM:SS";
    if (w[1][0] == '+') {
      char* end = nullptr;
      double secs = std::strtod(w[1].c_str() + 1, &end);
      if (*end || w[1].size() < 2 || secs < 0 || secs > 86400) return "clock needs +SECONDS";
      s.kind = Step::ClockStep;
      // Rounded to the nearest millisecond: +1.5 gives 1500.
      s.ms = int64_t(secs * 1000 + 0.5);
    } else {
      if (!machine::parseClock(w[1], s.ms)) return "clock needs HH:MM[:SS[.hh]]";
      s.kind = Step::ClockSet;
    }
    add(s);
  } else if (cmd == "dump" || cmd == "png") {
    if (w.size() != 2) return cmd + " needs a file";
    s.kind = cmd == "dump" ? Step::Dump : Step::Png;
    s.file = joinPath(baseDir, w[1]);
    add(s);
  } else {
    return "unknown step " + cmd;
  }
  return "";
}

char hexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

// The signed difference keeps the order right when the serials wrap: read 1 against wanted
// FFFFFFFFh gives 2, so it is reached.
bool serialReached(uint32_t read, uint32_t wanted) { return int32_t(read - wanted) >= 0; }

}  // namespace

bool parseScript(const std::string& text, const std::string& baseDir, std::vector<Step>& steps,
                 std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // With CR LF line ends the CR would otherwise become part of a text step.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string problem = parseLine(line, number, baseDir, steps);
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
  }
  return true;
}

std::string screenDump() {
  const uint8_t* video = machine::videoMemory();
  std::string out;
  for (int r = 0; r < machine::textRows; ++r) {
    std::string line;
    int used = 0;
    for (int c = 0; c < machine::textCols; ++c) {
      uint8_t ch = video[(r * machine::textCols + c) * 2];
      // Ends one past the last column that holds more than a blank or 0, so blanks within the row
      // stay and an empty row gives an empty line.
      if (ch != ' ' && ch != 0) used = c + 1;
    }
    for (int c = 0; c < used; ++c)
      machine::appendUtf8(line, machine::cp437ToUnicode(video[(r * machine::textCols + c) * 2]));
    out += line + "\n";
  }
  for (int r = 0; r < machine::textRows; ++r) {
    for (int c = 0; c < machine::textCols; ++c) {
      uint8_t a = video[(r * machine::textCols + c) * 2 + 1];
      out += hexDigit(a >> 4);
      out += hexDigit(a);
    }
    out += "\n";
  }
  int row, col;
  machine::getCursorPos(machine::activePage(), row, col);
  uint16_t shape = machine::cursorShape();
  char tail[64];
  std::snprintf(tail, sizeof tail, "cursor %d %d %04X %s\n", row + 1, col + 1, shape,
                machine::cursorShapeVisible(shape) ? "shown" : "hidden");
  return out + tail;
}

void setPngWriter(PngWriter writer) { pngWriter = writer; }

ScriptFrontEnd::ScriptFrontEnd(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) failure("cannot read " + hostPath);
  std::stringstream text;
  text << in.rdbuf();
  size_t slash = hostPath.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : hostPath.substr(0, slash);
  std::string error;
  if (!parseScript(text.str(), dir, steps_, error)) failure(hostPath + " " + error);
}

// Keys count as taken once the ring is empty, whoever read them; mouse steps once the serial of
// the program's last read has come up to the one perform noted.
bool ScriptFrontEnd::consumed() const {
  const machine::MouseDriverState& m = machine::state().mouse;
  switch (await_) {
    case Await::None: return true;
    case Await::Keys: return machine::ringEmpty();
    case Await::Position: return serialReached(m.positionReadSerial, awaitSerial_);
    // A read of the position counts as well, since the driver's status call gives the button bits
    // along with it.
    case Await::Button:
      return serialReached(m.positionReadSerial, awaitSerial_) ||
             serialReached(m.buttonReadSerial[awaitButton_], awaitSerial_);
  }
  return true;
}

void ScriptFrontEnd::perform(const Step& step) {
  machine::MachineState& st = machine::state();
  switch (step.kind) {
    case Step::Key:
      machine::putKey(step.pair);
      await_ = Await::Keys;
      break;
    case Step::Move:
      machine::mouseInput(step.x, step.y, st.mouse.buttons);
      await_ = Await::Position;
      // Read after mouseInput, so that a position read before this movement does not count as
      // taking it.
      awaitSerial_ = st.mouse.inputSerial;
      break;
    case Step::Press:
    case Step::Release: {
      int bit = 1 << step.button;
      // The other buttons stay as they are: with left down (1), pressing right gives 3, and
      // releasing left then gives 2.
      int buttons = step.kind == Step::Press ? st.mouse.buttons | bit : st.mouse.buttons & ~bit;
      machine::mouseInput(st.mouse.x, st.mouse.y, buttons);
      await_ = Await::Button;
      awaitButton_ = step.button;
      awaitSerial_ = st.mouse.inputSerial;
      break;
    }
    case Step::ClockStep: machine::advanceClock(step.ms); break;
    case Step::ClockSet: machine::setClock(step.ms); break;
    case Step::Dump: {
      std::ofstream out(step.file, std::ios::binary | std::ios::trunc);
      out << screenDump();
      // The flush brings out a failed write, and also a file that did not open, while the step's
      // line can still be named.
      if (!out.flush())
        failure("line " + std::to_string(step.line) + ": cannot write " + step.file);
      break;
    }
    case Step::Png:
      if (!pngWriter)
        failure("line " + std::to_string(step.line) + ": no graphics screen to write");
      pngWriter(step.file);
      break;
  }
}

void ScriptFrontEnd::poll() {
  if (handedOver_) return;
  // Asked before the returns below, because it compares with its own previous call: a skipped poll
  // would have its change reported later.
  bool changed = watch_.changed();
  if (!consumed()) {
    // A change of the screen restarts this count. At 200 the step is given up, and the code below
    // goes on as if its input had been taken.
    untakenQuiet_ = changed ? 0 : untakenQuiet_ + 1;
    if (untakenQuiet_ < quietPollsUntaken) {
      quiet_ = 0;
      return;
    }
  }
  await_ = Await::None;
  untakenQuiet_ = 0;
  // The first poll that gets here after a step never counts as quiet. Three still ones must
  // follow, and the next step is played on the third.
  if (changed || justStepped_) {
    quiet_ = 0;
    justStepped_ = false;
    return;
  }
  if (++quiet_ < quietPollsBeforeStep) return;
  uint32_t& next = machine::state().scriptStep;
  if (next >= steps_.size()) {
    // quiet_ is not reset here, so it grows from 3 up to this limit while the screen stays still.
    if (quiet_ >= quietPollsAtEnd) machine::inputEnded();
    return;
  }
  const Step& step = steps_[next];
  // Moved on before the step is performed, so the shared place already points past it.
  ++next;
  perform(step);
  quiet_ = 0;
  justStepped_ = true;
}

void ScriptFrontEnd::wait(int ms) { machine::hostSleep(ms); }

void ScriptFrontEnd::handOver() {
  // From here poll returns at once, so this process plays no steps until takeBack.
  handedOver_ = true;
  machine::beginHandOver();
}

void ScriptFrontEnd::takeBack() {
  if (!handedOver_) return;
  handedOver_ = false;
  machine::endHandOver();
  // What was awaited before the child ran no longer matters; the program has to fall quiet afresh
  // before the next step.
  await_ = Await::None;
  quiet_ = 0;
  justStepped_ = true;
}

}  // namespace script
