/*
 * Runs a handler on a thread of its own, once for each tick the machine clock has passed since the
 * hook. The thread notes in the shared state the clock time it has served, and
 * waitForTimerHandlers polls that note.
 */
#include "platform/machine/timer.h"

#include <atomic>
#include <thread>

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace machine {

namespace {

const int64_t dayMs = 86400000;

std::thread ticker;
std::atomic<bool> running{false};

// Milliseconds from `from` to `to` on the clock of the day (which wraps at midnight).
int64_t elapsed(int64_t from, int64_t to) { return to >= from ? to - from : to + dayMs - from; }

void tickLoop(void (*handler)(), int64_t startMs) {
  int64_t done = 0;
  while (running.load()) {
    int64_t now = clockMs();
    // Counted from the start, not from the previous round, so the cut-off fractions of ticks never
    // add up.
    int64_t due = ticksIn(elapsed(startMs, now));
    for (; done < due && running.load(); ++done) handler();
    {
      Lock lock;
      state().timerSeenMs = now;
    }
    hostSleep(2);
  }
}

}  // namespace

// 1000 ms give 18 (18.2 cut off).
int64_t ticksIn(int64_t ms) { return ms * 1193182 / (65536 * int64_t(1000)); }

void hookTimer(void (*handler)()) {
  if (running.load()) return;
  int64_t start = clockMs();
  {
    Lock lock;
    state().timerSeenMs = start;
    ++state().timerHooks;
  }
  running.store(true);
  ticker = std::thread(tickLoop, handler, start);
}

void unhookTimer() {
  if (!running.load()) return;
  running.store(false);
  // Joined before the lock is taken, since the ticking thread needs that lock to finish its round.
  if (ticker.joinable()) ticker.join();
  Lock lock;
  if (state().timerHooks > 0) --state().timerHooks;
}

void waitForTimerHandlers() {
  const int64_t target = clockMs();
  for (int waited = 0; waited < 5000; waited += 1) {
    {
      Lock lock;
      const MachineState& s = state();
      if (s.timerHooks <= 0 || s.timerSeenMs == target) return;
    }
    hostSleep(1);
  }
}

}  // namespace machine
