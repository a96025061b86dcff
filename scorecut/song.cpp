/*
 * Adds to a Song, keeping tempo changes in tick order and bounding the events of all groups
 * together.
 */
#include "scorecut/song.h"

#include "platform/dos/program.h"

namespace Scorecut {

namespace {

const int heapOverflow = 203;

}  // namespace

void addTempoChange(Song& song, int64_t tick, uint32_t tempo) {
  song.tempoList.emplace_hint(song.tempoList.lower_bound(tick), tick, tempo);
}

void appendEvent(Song& song, std::vector<LstEvent>& group, const LstEvent& e) {
  // Counted before storing: event number maxEvents still fits, the next one is fatal.
  if (++song.eventCount > maxEvents) dos::fatal(heapOverflow);
  group.push_back(e);
}

}  // namespace Scorecut
