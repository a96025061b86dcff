#include "scorecut/timing.h"

#include <algorithm>
#include <cmath>

#include "scorecut/scorecut.h"

namespace Scorecut {

namespace {

// The LST file holds times as 32-bit numbers.
const int64_t maxTime = 2147483647;

// To the nearest whole number, halves to the even one: the FPU's own rounding
// in its default mode, as std::nearbyint gives it but without saving and
// restoring the floating-point environment on every call.
int64_t roundMs(long double ms) { return std::llrint(ms); }

}  // namespace

TickClock::TickClock(const Song& song) : division_(song.division) {
  if (division_ <= 0) return;
  b_ = 1.0L / division_;
  for (const auto& [tick, tempo] : song.tempoList) changes_.push_back(TempoChange{tick, tempo});
  // Each tempo span is rounded on its own before it is added; the first
  // change's tempo also rules the time before it.
  int64_t sum = 0;
  for (size_t i = 0; i < changes_.size(); ++i) {
    sum = i == 0 ? roundMs(span(changes_[0].tick, changes_[0].tempo))
                 : sum + roundMs(span(changes_[i].tick - changes_[i - 1].tick,
                                      changes_[i - 1].tempo));
    accumulated_.push_back(sum);
  }
}

long double TickClock::span(int64_t ticks, uint32_t tempo) const {
  return b_ * (long double)ticks * (long double)tempo / 1000.0L;
}

size_t TickClock::walk(int64_t tick, int64_t previousTick, size_t after) const {
  if (tick < previousTick) after = 0;
  while (after < changes_.size() && changes_[after].tick < tick) ++after;
  return after;
}

int64_t TickClock::msAfter(int64_t tick, size_t after) const {
  int64_t ms = 0;
  if (division_ <= 0) {
    const int framesPerSecond = -int(int8_t(uint16_t(division_) >> 8));
    const int ticksPerFrame = division_ & 0xFF;
    ms = roundMs((long double)tick * 1000.0L / (long double)(framesPerSecond * ticksPerFrame));
  } else if (changes_.empty()) {
    ms = roundMs(b_ * (long double)tick * 500.0L);
  } else {
    // The changes before the tick: the last of them rules it.
    if (after == 0) {
      ms = roundMs(span(tick, changes_[0].tempo));
    } else {
      const size_t prev = after - 1;
      ms = accumulated_[prev] + roundMs(span(tick - changes_[prev].tick, changes_[prev].tempo));
    }
  }
  return std::min(ms, maxTime);
}

void convertTicksToMs(Song& song) {
  if (errorCode != 0) return;
  const TickClock clock(song);
  song.songDuration = 0;
  // A key group's ticks mostly grow: the walk along the tempo changes goes on
  // from where the previous event left it, and starts over when a tick is
  // below the one before it.
  for (InstrumentNode& node : song.instrumentList)
    for (auto& [key, events] : node.keyGroups) {
      size_t after = 0;
      int64_t previousTick = 0;
      for (LstEvent& e : events) {
        const int64_t tick = e.time;
        after = clock.walk(tick, previousTick, after);
        previousTick = tick;
        e.time = clock.msAfter(tick, after);
        song.songDuration = std::max(song.songDuration, e.time);
      }
    }
}

}  // namespace Scorecut
