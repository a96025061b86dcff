// The note block: the master block resampled by the pitch ratio between a key
// and the instrument's base key, with the instrument's positions scaled into it.
#pragma once

#include <cstdint>

namespace Songbake {

// Byte positions in the note block; a position that the instrument does not
// have is 0, so no loop shows as noteLoopStart = noteLoopEnd = 0.
struct NotePositions {
  int32_t noteAttackEnd = 0;
  int32_t noteDecayEnd = 0;
  int32_t noteSustainEnd = 0;
  int32_t noteReleaseEnd = 0;
  int32_t noteLoopStart = 0;
  int32_t noteLoopEnd = 0;
};

extern NotePositions notePositions;

// Builds the note block of a key (-127..255) from the master block; or sets an
// error state.
void buildNoteBlock(int16_t key);

}  // namespace Songbake
