#pragma once

#include "scorecut/song.h"

namespace Scorecut {

// Two instruments sound the same when sample name, panorama, sensitivities,
// bend range, modulation, volume, factors and positions are equal; program,
// key range, drum flag and base key may differ.
bool sameInstrument(const SampleParams& a, const SampleParams& b);

// Folds every instrument into the first one that sounds the same. Its keys move
// by the difference of the base keys, so every note keeps its pitch; its key
// groups follow the first one's groups of the same key.
void mergeInstruments(Song& song);

}  // namespace Scorecut
