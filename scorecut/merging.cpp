/*
 * Reduces the instrument list to one entry for each distinct sound. Each instrument still standing
 * is compared with those after it, and the events of its equals are moved into it, so the
 * survivors keep their original order.
 */
#include "scorecut/merging.h"

#include <tuple>

namespace Scorecut {

namespace {

auto soundOf(const SampleParams& p) {
  return std::tie(p.sampleName, p.basePanpot, p.velocitySens, p.pressureSens, p.expressionSens,
                  p.releaseSens, p.bendRange, p.modSens, p.modRate, p.baseVolume, p.attackFactor,
                  p.decayFactor, p.sustainFactor, p.releaseFactor, p.attackEnd, p.decayEnd,
                  p.sustainEnd, p.releaseEnd, p.loopStart, p.loopEnd);
}

void moveEvents(InstrumentNode& into, InstrumentNode& from) {
  // With base key 60 in `into` and 48 in `from`, d is 12: events of key 50 go to key 62, again two
  // above the base key.
  const int d = int(into.params.baseKey) - int(from.params.baseKey);
  for (auto& [key, events] : from.keyGroups) {
    std::vector<LstEvent>& group = into.keyGroups[int16_t(key + d)];
    group.insert(group.end(), events.begin(), events.end());
  }
  from.keyGroups.clear();
}

}  // namespace

bool sameInstrument(const SampleParams& a, const SampleParams& b) {
  return soundOf(a) == soundOf(b);
}

void mergeInstruments(Song& song) {
  std::vector<InstrumentNode>& list = song.instrumentList;
  std::vector<InstrumentNode> kept;
  std::vector<bool> merged(list.size(), false);
  for (size_t a = 0; a < list.size(); ++a) {
    if (merged[a]) continue;
    for (size_t b = a + 1; b < list.size(); ++b) {
      if (merged[b] || !sameInstrument(list[a].params, list[b].params)) continue;
      moveEvents(list[a], list[b]);
      merged[b] = true;
    }
    // Moving the node out is harmless to the comparisons, since later rounds look only at higher
    // indexes.
    kept.push_back(std::move(list[a]));
  }
  list = std::move(kept);
}

}  // namespace Scorecut
