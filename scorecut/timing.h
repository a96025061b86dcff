// Turns the event ticks into milliseconds through the tempo changes of all
// tracks, or the SMPTE time base, and finds the song's length.
#pragma once

#include <cstdint>
#include <vector>

#include "scorecut/song.h"

namespace Scorecut {

// The time base of a song: milliseconds of any tick. The whole milliseconds of
// every tempo span are summed up to the last change before the tick, so a
// tick's time does not depend on the events read before it.
class TickClock {
 public:
  explicit TickClock(const Song& song);
  // The index of the first tempo change at or after `tick`, found from the
  // index `after` that the previous tick had, from the first change when
  // `tick` is below that one.
  size_t walk(int64_t tick, int64_t previousTick, size_t after) const;
  // The milliseconds of `tick`, whose first change at or after it is `after`.
  int64_t msAfter(int64_t tick, size_t after) const;

 private:
  int16_t division_;
  long double b_ = 0;
  std::vector<TempoChange> changes_;
  std::vector<int64_t> accumulated_;  // whole milliseconds up to each change
  long double span(int64_t ticks, uint32_t tempo) const;
};

// Overwrites every event time with its milliseconds and sets songDuration.
void convertTicksToMs(Song& song);

}  // namespace Scorecut
