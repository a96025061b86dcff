// The note block: the master block resampled by the pitch ratio between a key
// and the instrument's base key, with the instrument's positions scaled into it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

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
// error state. What was built ahead for the key is taken from there.
void buildNoteBlock(int16_t key);

// The key of the next key group of the current instrument; false when there is
// none, or none that can be told before the render reaches it.
using UpcomingKey = std::function<bool(int16_t& key)>;

// While it lives, the resampling of note blocks runs ahead of the render on a
// pool of threads, for the key groups of one instrument at a time, as far as a
// bounded amount of memory allows. Everything else of a note block (the XMS
// block, its errors, the positions) stays with buildNoteBlock in the render's
// order, and so does a build's error: it shows when its key group is reached.
class BuildAhead {
 public:
  // With fewer than two threads nothing is built ahead.
  explicit BuildAhead(int threads);
  // Drops what was built and waits for the builds that are running.
  ~BuildAhead();
  BuildAhead(const BuildAhead&) = delete;
  BuildAhead& operator=(const BuildAhead&) = delete;

  // The current instrument's sample is in the master block: the key groups
  // that `upcoming` names are built ahead, in its order.
  void startInstrument(UpcomingKey upcoming);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace Songbake
