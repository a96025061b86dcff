/*
 * Runs a terminal for the machine: frames go out through the renderer, and the bytes read become
 * keys and mouse events. start() comes first, since it saves the terminal's modes and takes
 * ownership; until then poll(), refresh() and beep() do nothing. pump() does one round of drawing,
 * reading and drawing again, and both poll() and wait() are built on it. noteResize() and
 * noteContinue() only set flags, which show() and pump() act on later. handOver() and takeBack()
 * bracket a child's run.
 */
#include "platform/terminal/ttyfrontend.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/machine/bios.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/mousedriver.h"

namespace terminal {

namespace {

const int64_t pumpEveryUs = 1000;   // a busy program's input is read at most this often
const int64_t idleAfterUs = 30000;  // quiet this long, a spinning program is idle
const int64_t spinningUs = 2000;    // asks closer together than this are spinning
const int idleWaitMs = 50;          // an idle program sleeps this long at each ask
const int sequenceWaitMs = 25;      // the rest of an escape sequence comes within this

// Leaves our modes: colours, mouse reports, key reporting, wrap, cursor style.
const char leaveModes[] = "\x1b[0m\x1b[?1006l\x1b[?1003l\x1b[>4m\x1b[?7h\x1b[0 q\x1b[?25h";

volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;

int64_t nowUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Waits up to ms for the descriptor to become readable; true when it is.
bool readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  int64_t deadline = nowUs() + int64_t(ms) * 1000;
  for (;;) {
    int r = ::poll(&p, 1, ms);
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
    // A resize or a continue after a stop ends the wait early, so that the next round can redraw
    // at once.
    if (resized || continued) return false;
    // An interrupted wait goes on with the time left, held at 0 or more because a negative timeout
    // makes poll() wait without limit.
    ms = int((deadline - nowUs()) / 1000);
    if (ms < 0) ms = 0;
  }
}

}  // namespace

TtyFrontEnd::TtyFrontEnd(int inFd, int outFd, bool tty) : in_(inFd), out_(outFd), tty_(tty) {}

void TtyFrontEnd::noteResize() { resized = 1; }
void TtyFrontEnd::noteContinue() { continued = 1; }

void TtyFrontEnd::writeOut(const std::string& text) {
  if (out_ < 0 || text.empty()) return;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(out_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += size_t(n);
  }
}

void TtyFrontEnd::rawMode() {
  if (!tty_ || !haveSaved_) return;
  // Built from the saved modes each time, so calling it again after a child or a stop gives the
  // same result. With ISIG and ICRNL off, Ctrl-C and Enter arrive as the plain bytes 3 and 13.
  termios raw = saved_;
  raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in_, TCSANOW, &raw);
}

void TtyFrontEnd::start() {
  // Under a parent that handed its terminal over, the screen is not cleared here and stop() adds
  // no new line.
  nested_ = machine::handedOver();
  if (tty_) haveSaved_ = tcgetattr(in_, &saved_) == 0;
  rawMode();
  enterScreen(!nested_);
  owning_ = true;
  quietSince_ = lastPump_ = lastReturn_ = nowUs();
  show();
}

void TtyFrontEnd::enterScreen(bool clear) {
  if (out_ < 0) return;
  std::string s = "\x1b[0m\x1b[?7l";
  if (clear) s += "\x1b[H\x1b[2J";
  if (machine::pointerView().installed) s += "\x1b[?1003h\x1b[?1006h";
  s += "\x1b[>4;1m";
  writeOut(s);
  renderer_.invalidate();
}

void TtyFrontEnd::leaveScreen(bool lastOne) {
  if (out_ < 0) return;
  int row, col;
  machine::getCursorPos(machine::activePage(), row, col);
  // A cursor outside the text screen is put at the start of the last row. The escape sequence
  // counts from 1, so row 24, column 0 is sent as 25;1.
  if (row >= machine::textRows || col >= machine::textCols) {
    row = machine::textRows - 1;
    col = 0;
  }
  std::string s = leaveModes;
  s += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
  if (lastOne) s += "\r\n";
  writeOut(s);
}

bool TtyFrontEnd::show() {
  if (out_ < 0) return watch_.changed();
  if (resized) {
    resized = 0;
    writeOut("\x1b[0m\x1b[H\x1b[2J");
    renderer_.invalidate();
  }
  std::string s = renderer_.render(captureFrame());
  writeOut(s);
  return !s.empty();
}

void TtyFrontEnd::deliver(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::Key) {
      if (!machine::putKey(e.pair)) beep();  // the ring is full: the key is lost, as on a PC
    } else {
      machine::mouseInput((e.col - 1) * 8, (e.row - 1) * 8, e.buttons);
    }
  }
}

bool TtyFrontEnd::takeInput(int waitMs) {
  if (eof_ || !readable(in_, waitMs)) return false;
  for (;;) {
    char buf[4096];
    ssize_t n = ::read(in_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      eof_ = true;
      deliver(decoder_.flush());
      return true;
    }
    deliver(decoder_.feed(std::string_view(buf, size_t(n))));
    if (!decoder_.pending()) break;
    // An Esc key alone looks like the start of a sequence: when nothing follows within 25 ms,
    // flush() gives out what the decoder holds.
    if (!readable(in_, sequenceWaitMs)) {
      deliver(decoder_.flush());
      break;
    }
  }
  return true;
}

bool TtyFrontEnd::pump(int waitMs) {
  if (continued) {
    continued = 0;
    rawMode();
    enterScreen(false);
  }
  // A changed screen means the program is busy, so input is then only checked, not waited for.
  bool active = show();
  if (takeInput(active ? 0 : waitMs)) {
    show();
    active = true;
  }
  return active;
}

void TtyFrontEnd::poll() {
  if (!owning_) return;
  int64_t now = nowUs();
  bool spinning = now - lastReturn_ < spinningUs;
  if (!idle_ && now - lastPump_ < pumpEveryUs) {
    lastReturn_ = now;
    return;
  }
  bool active = pump(idle_ && spinning ? idleWaitMs : 0);
  now = nowUs();
  lastPump_ = now;
  if (active) {
    idle_ = false;
    quietSince_ = now;
  } else if (now - quietSince_ >= idleAfterUs) {
    idle_ = true;
    if (eof_ && machine::ringEmpty()) machine::inputEnded();
  }
  // Taken after any sleep in pump(), so that only the time outside poll() counts: a 50 ms sleep
  // followed by 1 ms of the program's work is still spinning.
  lastReturn_ = nowUs();
}

void TtyFrontEnd::wait(int ms) {
  int64_t deadline = nowUs() + int64_t(ms) * 1000;
  for (;;) {
    int64_t left = deadline - nowUs();
    if (left <= 0) break;
    if (owning_ && !eof_) {
      pump(int((left + 999) / 1000));
    } else {
      timespec ts{time_t(left / 1000000), long(left % 1000000) * 1000};
      nanosleep(&ts, nullptr);
    }
  }
}

void TtyFrontEnd::refresh() {
  if (owning_) show();
}

void TtyFrontEnd::beep() {
  if (owning_) writeOut("\a");
}

void TtyFrontEnd::handOver() {
  if (!owning_) return;
  show();
  leaveScreen(false);
  if (haveSaved_) tcsetattr(in_, TCSANOW, &saved_);
  owning_ = false;
  handedOver_ = true;
  machine::beginHandOver();
}

void TtyFrontEnd::takeBack() {
  if (!handedOver_) return;
  handedOver_ = false;
  machine::endHandOver();
  rawMode();
  // This also invalidates the renderer, since the child may have changed what the terminal shows.
  enterScreen(false);
  owning_ = true;
  idle_ = false;
  quietSince_ = nowUs();
  show();
}

void TtyFrontEnd::stop() {
  if (!owning_) return;
  show();
  leaveScreen(!nested_);
  if (haveSaved_) tcsetattr(in_, TCSANOW, &saved_);
  owning_ = false;
}

void TtyFrontEnd::emergencyRestore() {
  if (!owning_) return;
  // Cleared first, so that a second signal during the restore finds nothing to do. write() and
  // tcsetattr() may be called in a signal handler; writeOut() would need a std::string, which can
  // allocate.
  owning_ = false;
  if (out_ >= 0) {
    ssize_t n = ::write(out_, leaveModes, sizeof leaveModes - 1);
    if (!nested_) n = ::write(out_, "\r\n", 2);
    (void)n;
  }
  if (haveSaved_) tcsetattr(in_, TCSANOW, &saved_);
}

}  // namespace terminal
