// The note block: the master block resampled by the pitch ratio between a key
// and the instrument's base key, with the instrument's positions scaled into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "songbake/sampleloader.h"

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

// What the render meets next in the LST file, as far as it can be told before
// the render reaches it: the key of a key group of the block it is in, or the
// instrument line that opens the block after it.
struct Upcoming {
  bool opensBlock = false;
  int line = 0;  // of the instrument line, for a block
  std::string instrumentLine;
  int16_t key = 0;
};

// Reads the LST file ahead of the render.
class LstOutlook {
 public:
  virtual ~LstOutlook() = default;
  // The render is in the block whose instrument line is line `line`.
  virtual void startBlock(int line) = 0;
  // The render has read line `line`; a block's "{" line comes next.
  virtual void startBefore(int line) = 0;
  // The next thing the render meets after those told already; false when
  // there is none, or none that can be told.
  virtual bool next(Upcoming& upcoming) = 0;
};

// While it lives, the resampling of note blocks runs ahead of the render on a
// pool of threads, for the key groups of the render's block and then of the
// blocks after it, as far as a bounded amount of memory allows; the samples
// of up to three blocks after it are converted ahead as well. Everything else of a note
// block (the XMS block, its errors, the positions) stays with buildNoteBlock
// in the render's order, and so does the sample's load into XMS and any error
// of a build or a conversion: it shows when the render reaches it.
class BuildAhead {
 public:
  // With fewer than two threads (or no outlook) nothing is built ahead.
  BuildAhead(int threads, LstOutlook* outlook);
  // Drops what was built and waits for the builds that are running.
  ~BuildAhead();
  BuildAhead(const BuildAhead&) = delete;
  BuildAhead& operator=(const BuildAhead&) = delete;

  // The render has read line `line` and meets the first block next: its
  // sample is converted while the render makes the output file.
  void startFile(int line);

  // The sample converted ahead for the block whose instrument line is line
  // `line` and reads `text`, or nullptr when there is none; waits for it.
  std::shared_ptr<const ConvertedSample> takeSample(int line, const std::string& text);

  // The render's block, whose instrument line is line `line`, has its sample
  // in the master block (`converted` when that came from takeSample): its key
  // groups are built ahead.
  void startInstrument(int line, std::shared_ptr<const ConvertedSample> converted);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace Songbake
