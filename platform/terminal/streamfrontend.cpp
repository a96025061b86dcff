/*
 * Turns bytes from a descriptor into keys and mouse events for the machine, and slows down a
 * program that asks for input in a tight loop. poll() and wait() both read through takeInput(),
 * which passes decoded events to deliver(). The idle state rests on three times: the last read,
 * the last return from poll() and the start of the quiet spell. While the input is handed over,
 * poll() does nothing and wait() only sleeps.
 */
#include "platform/terminal/streamfrontend.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/machine/keyboard.h"
#include "platform/machine/mousedriver.h"
#include "platform/terminal/inputreader.h"

namespace terminal {

namespace {

const int64_t pumpEveryUs = 1000;   // a busy program's input is read at most this often
const int64_t idleAfterUs = 30000;  // quiet this long, a spinning program is idle
const int64_t spinningUs = 2000;    // asks closer together than this are spinning
const int idleWaitMs = 50;          // an idle program sleeps this long at each ask

int64_t nowUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace

StreamFrontEnd::StreamFrontEnd(int inFd) : in_(inFd) {
  quietSince_ = lastPump_ = lastReturn_ = nowUs();
}

void StreamFrontEnd::deliver(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::Key)
      machine::typeKey(e.pair);
    else
      machine::mouseInput((e.col - 1) * 8, (e.row - 1) * 8, e.buttons);
  }
}

bool StreamFrontEnd::takeInput(int waitMs) {
  if (eof_) return false;
  InputRead r = readInput(in_, waitMs, decoder_, [this](const std::vector<InputEvent>& events) {
    deliver(events);
  });
  if (r == InputRead::Ended) eof_ = true;
  return r != InputRead::Nothing;
}

void StreamFrontEnd::poll() {
  if (!owning_) return;
  int64_t now = nowUs();
  bool spinning = now - lastReturn_ < spinningUs;
  // An ask that is turned away here still records its time, so spinning is judged by the gap
  // between asks, not between reads.
  if (!idle_ && now - lastPump_ < pumpEveryUs) {
    lastReturn_ = now;
    return;
  }
  bool active = watch_.changed();
  if (takeInput(active || !(idle_ && spinning) ? 0 : idleWaitMs)) active = true;
  now = nowUs();
  lastPump_ = now;
  if (active) {
    idle_ = false;
    quietSince_ = now;
  } else if (now - quietSince_ >= idleAfterUs) {
    idle_ = true;
    // The end is reported only after a quiet spell with the ring empty, so the program has taken
    // the keys read before it.
    if (eof_ && machine::ringEmpty()) machine::inputEnded();
  }
  lastReturn_ = nowUs();
}

void StreamFrontEnd::wait(int ms) {
  int64_t deadline = nowUs() + int64_t(ms) * 1000;
  for (;;) {
    int64_t left = deadline - nowUs();
    if (left <= 0) break;
    if (owning_ && !eof_) {
      // Rounded up: 300 us left waits 1 ms, where 0 would make this loop spin.
      takeInput(int((left + 999) / 1000));
    } else {
      timespec ts{time_t(left / 1000000), long(left % 1000000) * 1000};
      nanosleep(&ts, nullptr);
    }
  }
}

void StreamFrontEnd::handOver() {
  if (!owning_) return;
  owning_ = false;
  handedOver_ = true;
  machine::beginHandOver();
}

void StreamFrontEnd::takeBack() {
  if (!handedOver_) return;
  handedOver_ = false;
  machine::endHandOver();
  owning_ = true;
  idle_ = false;
  quietSince_ = nowUs();
}

void StreamFrontEnd::stop() { owning_ = false; }

}  // namespace terminal
