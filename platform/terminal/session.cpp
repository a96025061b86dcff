/*
 * Runs one terminal and one console for several processes that share the machine state.
 * SessionOwner::start sets the terminal raw, puts a pipe in place of standard output and error,
 * and starts a thread whose tick moves keys into the machine, console text into video memory and
 * screen changes to the terminal. Processes signal through pairs of counters: one side bumps the
 * asked word, the owner copies it to the shown word when the job is done and wakes the waiters.
 * SessionFrontEnd is the program's side, putting idle programs to sleep until input arrives.
 * SessionOwner::stop undoes the set-up after joining the thread.
 */
#include "platform/terminal/session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/mousedriver.h"
#include "platform/machine/teletype.h"
#include "platform/terminal/inputreader.h"

namespace terminal {

namespace {

const int activeWaitMs = 10;         // the owner looks this often while things happen
const int quietWaitMs = 40;          // and this often when nothing has for a while
const int64_t staysActiveUs = 500000;
const int askSliceMs = 50;
const int consoleWaitMs = 2000;      // the longest a process waits for the console
const int frameWaitMs = 500;         // or for a frame
const int64_t idleAfterUs = 30000;   // quiet this long, a spinning program is idle
const int64_t spinningUs = 2000;     // asks closer together than this are spinning
const int idleWaitMs = 50;           // an idle program sleeps this long at each ask
const int savedFdFloor = 20;

// Leaves our modes: colours, mouse reports, key reporting, wrap, cursor style.
const char leaveModes[] = "\x1b[0m\x1b[?1006l\x1b[?1003l\x1b[>4m\x1b[?7h\x1b[0 q\x1b[?25h";

// noteResize and noteContinue only set these flags; the terminal output they call for is left to
// drawChanges and tick.
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;

// Monotonic time, so setting the system clock can't upset the intervals measured with it.
int64_t nowUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The acquire and release pairing means that whoever sees a new count also sees the memory written
// before it, such as the screen behind consoleShown.
uint32_t load(const uint32_t& word) { return __atomic_load_n(&word, __ATOMIC_ACQUIRE); }
void store(uint32_t& word, uint32_t v) { __atomic_store_n(&word, v, __ATOMIC_RELEASE); }
uint32_t bump(uint32_t& word) { return __atomic_add_fetch(&word, 1, __ATOMIC_ACQ_REL); }

// True when `shown` has reached `asked` (counters that wrap).
bool reached(uint32_t shown, uint32_t asked) { return int32_t(shown - asked) >= 0; }

// Asks the owner for a job by bumping `asked` and waits until `shown` reaches it.
void askAndWait(uint32_t& asked, const uint32_t& shown, const int32_t& owner, int maxMs) {
  // The caller waits for its own number. The signed difference in reached survives a wrap: with
  // mine 0 and shown 0xFFFFFFFF it is -1, not yet reached.
  uint32_t mine = bump(asked);
  // Waits in slices so that an owner that dies is noticed within about 50 ms; 2000 ms makes at
  // most 40 slices. After the limit it returns without the job done, and the caller isn't told.
  for (int waited = 0; waited < maxMs; waited += askSliceMs) {
    uint32_t now = load(shown);
    if (reached(now, mine) || !machine::processAlive(owner)) return;
    machine::waitWhile(shown, now, askSliceMs);
  }
}

// Console text onto the screen. Host programs end their lines with LF alone: as a
// terminal does, a line feed also returns to the left edge.
void showOnConsole(const std::string& pcText) {
  std::string text;
  text.reserve(pcText.size() + 16);
  for (char c : pcText) {
    if (c == '\n') text += '\r';
    text += c;
  }
  machine::teletype(text);
}

// The lowest row that shows anything (a character or a background colour), -1
// when the screen is blank.
int lastShownRow() {
  const uint8_t* video = machine::videoMemory();
  for (int row = machine::textRows - 1; row >= 0; --row)
    for (int col = 0; col < machine::textCols; ++col) {
      const uint8_t* cell = video + 2 * (row * machine::textCols + col);
      uint8_t ch = cell[0];
      bool blank = ch == ' ' || ch == 0 || ch == 0xFF;
      if (!blank || (cell[1] & 0x70)) return row;
    }
  return -1;
}

}  // namespace

void SessionOwner::noteResize() { resized = 1; }
void SessionOwner::noteContinue() { continued = 1; }

bool SessionOwner::start(int ttyFd) {
  tty_ = ttyFd;
  machine::MachineState& s = machine::state();
  if (tty_ >= 0) {
    haveSaved_ = tcgetattr(tty_, &saved_) == 0;
    rawMode();
    enterScreen(true);
    drawChanges();
    // Published only once the terminal is set up and first drawn, as other processes start asking
    // for frames when they see this pid.
    s.terminalOwner = int32_t(getpid());
  }
  captureConsole();
  if (tty_ < 0 && consoleIn_ < 0) return false;
  // Beeps asked for before the start are not rung.
  beepsSeen_ = load(s.beepsAsked);
  running_ = true;
  stopping_ = false;
  thread_ = std::thread(&SessionOwner::run, this);
  return true;
}

void SessionOwner::captureConsole() {
  // Indexed by descriptor. A stream already redirected away from a terminal is left alone, unless
  // there is no session terminal: then both are taken.
  bool take[3] = {false, tty_ < 0 || isatty(1), tty_ < 0 || isatty(2)};
  if (!take[1] && !take[2]) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // Non-blocking, so drainConsole can read until the pipe is empty and return.
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  // Text buffered so far belongs to the old output; flushed later it would land in the pipe.
  std::fflush(stdout);
  std::fflush(stderr);
  int* saved[3] = {nullptr, &savedOut_, &savedErr_};
  for (int k = 1; k <= 2; ++k) {
    if (!take[k]) continue;
    *saved[k] = fcntl(k, F_DUPFD_CLOEXEC, savedFdFloor);
    // dup2 leaves close-on-exec off on the new descriptor, so children inherit 1 and 2 but not the
    // pipe's own ends or the saved copies.
    dup2(fds[1], k);
  }
  // With this copy open, the read end would not see end of file even after the other writers had
  // closed.
  close(fds[1]);
  consoleIn_ = fds[0];
  machine::state().consoleOwner = int32_t(getpid());
}

void SessionOwner::releaseConsole() {
  if (consoleIn_ < 0) return;
  // The pipe must get the last buffered text before the final drain, and the drain must come
  // before the streams are put back.
  std::fflush(stdout);
  std::fflush(stderr);
  drainConsole();
  showOnConsole(utf8_.finish());
  int* saved[3] = {nullptr, &savedOut_, &savedErr_};
  for (int k = 1; k <= 2; ++k) {
    if (*saved[k] < 0) continue;
    dup2(*saved[k], k);
    close(*saved[k]);
    *saved[k] = -1;
  }
  close(consoleIn_);
  consoleIn_ = -1;
  machine::MachineState& s = machine::state();
  s.consoleOwner = 0;
  // Answers requests still open, so processes waiting in syncConsole don't sit out their time
  // limit.
  store(s.consoleShown, load(s.consoleAsked));
  machine::wakeAll(s.consoleShown);
}

void SessionOwner::drainConsole() {
  // Both the owner's thread and syncConsole's caller come here. The lock keeps the chunks in order
  // and a character split between two reads whole in utf8_.
  std::lock_guard<std::mutex> guard(consoleMutex_);
  if (consoleIn_ < 0) return;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(consoleIn_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) consoleEnded_ = true;  // every writer closed it: nothing more to wait for
    if (n <= 0) break;
    showOnConsole(utf8_.feed(buf, size_t(n)));
  }
}

void SessionOwner::stop() {
  if (!running_) return;
  // Cleared first: a second stop returns at once and emergencyRestore no longer touches the
  // terminal.
  running_ = false;
  std::fflush(stdout);
  std::fflush(stderr);
  stopping_ = true;
  // From here on the thread no longer uses tty_, renderer_ or the pipe, so the steps below can.
  // The console is released before the last drawing so that its final text is in that frame.
  thread_.join();
  releaseConsole();
  machine::MachineState& s = machine::state();
  if (tty_ >= 0) {
    drawChanges();
    leaveScreen();
    if (haveSaved_) tcsetattr(tty_, TCSADRAIN, &saved_);
    s.terminalOwner = 0;
    close(tty_);
    tty_ = -1;
  }
  store(s.framesShown, load(s.framesAsked));
  machine::wakeAll(s.framesShown);
}

void SessionOwner::emergencyRestore() {
  if (!running_ || tty_ < 0) return;
  // Uses only write and tcsetattr, with a constant text: no lock and no string, since a signal may
  // have interrupted either.
  ssize_t n = ::write(tty_, leaveModes, sizeof leaveModes - 1);
  n = ::write(tty_, "\r\n", 2);
  (void)n;
  if (haveSaved_) tcsetattr(tty_, TCSANOW, &saved_);
}

// Looks every 10 ms until half a second after the last activity, then every 40 ms. A stop is
// noticed when the current tick ends.
void SessionOwner::run() {
  while (!stopping_) tick(nowUs() < activeUntilUs_ ? activeWaitMs : quietWaitMs);
}

void SessionOwner::tick(int waitMs) {
  machine::MachineState& s = machine::state();
  pollfd fds[2];
  int n = 0, ttyAt = -1, consoleAt = -1;
  if (tty_ >= 0) {
    ttyAt = n;
    fds[n++] = {tty_, POLLIN, 0};
  }
  // Once all writers are gone, poll would report a hang-up at once each time and the loop would
  // spin.
  if (consoleIn_ >= 0 && !consoleEnded_) {
    consoleAt = n;
    fds[n++] = {consoleIn_, POLLIN, 0};
  }
  // On failure, such as an interrupting signal, revents is not looked at, but the counters and the
  // screen are still served.
  if (::poll(fds, nfds_t(n), waitMs) < 0) n = 0;
  bool active = false;
  if (ttyAt >= 0 && ttyAt < n && (fds[ttyAt].revents & (POLLIN | POLLHUP | POLLERR)))
    active |= takeInput(0);
  // Read before draining. If it is 7 and request 8 comes during the drain, 7 is stored as shown
  // and 8 is answered by a later tick, not by output it may have missed.
  uint32_t consoleAsked = load(s.consoleAsked);
  if ((consoleAt >= 0 && consoleAt < n && (fds[consoleAt].revents & (POLLIN | POLLHUP))) ||
      consoleAsked != load(s.consoleShown)) {
    drainConsole();
    store(s.consoleShown, consoleAsked);
    machine::wakeAll(s.consoleShown);
    active = true;
  }
  if (tty_ >= 0) {
    // While the process was stopped, others may have changed modes and screen. enterScreen also
    // invalidates the renderer, so the drawing below sends the whole frame.
    if (continued) {
      continued = 0;
      rawMode();
      enterScreen(false);
    }
    uint32_t beeps = load(s.beepsAsked);
    // Several beeps since the last tick ring once.
    if (beeps != beepsSeen_) {
      beepsSeen_ = beeps;
      writeOut("\a");
    }
  }
  // Taken before drawing, for the same reason as consoleAsked; drawing comes after input and
  // console so that the frame includes both.
  uint32_t framesAsked = load(s.framesAsked);
  if (tty_ >= 0) active |= drawChanges();
  if (framesAsked != load(s.framesShown)) {
    store(s.framesShown, framesAsked);
    machine::wakeAll(s.framesShown);
  }
  if (active) activeUntilUs_ = nowUs() + staysActiveUs;
}

bool SessionOwner::takeInput(int waitMs) {
  InputRead r = readInput(tty_, waitMs, decoder_, [this](const std::vector<InputEvent>& events) {
    deliver(events);
  });
  if (r == InputRead::Ended) {
    // The terminal is gone (a hang-up follows): nothing more to read.
    close(tty_);
    // With -1 here, later ticks neither poll, draw nor write to the terminal; the console is still
    // served.
    tty_ = -1;
  }
  return r != InputRead::Nothing;
}

void SessionOwner::deliver(const std::vector<InputEvent>& events) {
  if (events.empty()) return;
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::Key) {
      if (!machine::typeKey(e.pair)) writeOut("\a");  // no room even behind the ring
    } else {
      // Cells count from 1, the driver in pixels of 8 per cell: column 5 becomes x = 32, which
      // captureFrame turns back into index 4.
      machine::mouseInput((e.col - 1) * 8, (e.row - 1) * 8, e.buttons);
    }
  }
  machine::MachineState& s = machine::state();
  // Bumped after the events are in place, so a program woken from its sleep in
  // SessionFrontEnd::poll finds them.
  bump(s.inputArrived);
  machine::wakeAll(s.inputArrived);
}

bool SessionOwner::drawChanges() {
  if (tty_ < 0) return false;
  if (resized) {
    // Cleared before the redraw, so a resize that comes meanwhile causes another one.
    resized = 0;
    writeOut("\x1b[0m\x1b[H\x1b[2J");
    renderer_.invalidate();
  }
  std::string out = renderer_.render(captureFrame());
  writeOut(out);
  return !out.empty();
}

void SessionOwner::writeOut(const std::string& text) {
  size_t done = 0;
  while (tty_ >= 0 && done < text.size()) {
    ssize_t n = ::write(tty_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Gives up on the rest at any error but an interruption; a short write just goes on from done.
    if (n <= 0) return;
    done += size_t(n);
  }
}

void SessionOwner::rawMode() {
  if (!haveSaved_) return;
  // Starts from the saved modes each time, so calling it again after a stop gives the same result.
  termios raw = saved_;
  raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  // Without ISIG, Ctrl-C and Ctrl-Z arrive as bytes to decode instead of raising signals; without
  // ICANON, keys arrive before Enter.
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(tty_, TCSANOW, &raw);
}

void SessionOwner::enterScreen(bool clear) {
  // Switches off automatic wrap, so a character in the last column can't push the output onto the
  // next row.
  std::string s = "\x1b[0m\x1b[?7l";
  if (clear) s += "\x1b[H\x1b[2J";
  if (machine::pointerView().installed) s += "\x1b[?1003h\x1b[?1006h";
  s += "\x1b[>4;1m";
  writeOut(s);
  renderer_.invalidate();
}

// The cursor goes below what the last frame shows, so the frame stays on the
// terminal above whatever comes next.
void SessionOwner::leaveScreen() {
  int row, col;
  machine::getCursorPos(machine::activePage(), row, col);
  if (row >= machine::textRows) row = machine::textRows - 1;
  if (!machine::isTextMode(machine::videoMode())) row = 0;
  int last = lastShownRow();
  if (last > row) row = last;
  std::string s = leaveModes;
  s += "\x1b[" + std::to_string(row + 1) + ";1H\r\n";
  writeOut(s);
}

void SessionFrontEnd::poll() {
  machine::MachineState& s = machine::state();
  int64_t now = nowUs();
  // Measured from the last return, so it is the time the program itself spent between two asks.
  bool spinning = now - lastReturn_ < spinningUs;
  uint32_t arrived = load(s.inputArrived);
  bool active = arrived != arrivedSeen_ || watch_.changed();
  arrivedSeen_ = arrived;
  if (active) {
    idle_ = false;
    quietSince_ = now;
  } else if (now - quietSince_ >= idleAfterUs) {
    idle_ = true;
  }
  // Both are needed: a program that is busy between its asks isn't slowed down, however long the
  // screen and keyboard were quiet.
  if (idle_ && spinning) {
    // With no live terminal owner and an empty ring no key is left to wait for, so the machine is
    // told that input has ended.
    if (!owner_ && !terminalOwned() && machine::ringEmpty()) machine::inputEnded();
    machine::waitWhile(s.inputArrived, arrived, idleWaitMs);
  }
  // Read again after the sleep; with the time from before it, the next ask would not count as
  // spinning.
  lastReturn_ = nowUs();
}

void SessionFrontEnd::wait(int ms) { machine::hostSleep(ms); }

void SessionFrontEnd::refresh() { askFrame(); }

void SessionFrontEnd::beep() {
  machine::MachineState& s = machine::state();
  bump(s.beepsAsked);
}

void SessionFrontEnd::handOver() {
  std::fflush(stdout);
  std::fflush(stderr);
}

void SessionFrontEnd::takeBack() {
  idle_ = false;
  // The quiet time starts anew, so the program runs at least 30 ms before it can be held as idle.
  quietSince_ = nowUs();
}

void SessionFrontEnd::stop() {
  if (stopped_) return;
  stopped_ = true;
  if (owner_) {
    owner_->stop();
  } else {
    std::fflush(stdout);
    std::fflush(stderr);
    askFrame();
  }
}

bool terminalOwned() { return machine::processAlive(machine::state().terminalOwner); }
bool consoleOwned() { return machine::processAlive(machine::state().consoleOwner); }

void syncConsole(SessionOwner* owner) {
  // This process's own buffered text goes out first, so that the drain can include it.
  std::fflush(stdout);
  std::fflush(stderr);
  if (owner) {
    owner->drainConsole();
    return;
  }
  machine::MachineState& s = machine::state();
  if (consoleOwned()) askAndWait(s.consoleAsked, s.consoleShown, s.consoleOwner, consoleWaitMs);
}

void askFrame() {
  machine::MachineState& s = machine::state();
  if (terminalOwned()) askAndWait(s.framesAsked, s.framesShown, s.terminalOwner, frameWaitMs);
}

}  // namespace terminal
