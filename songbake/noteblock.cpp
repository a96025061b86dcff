#include "songbake/noteblock.h"

#include <algorithm>
#include <array>
#include <vector>

#include "songbake/instrumentline.h"
#include "songbake/pitchratio.h"
#include "songbake/resampler.h"
#include "songbake/rounding.h"
#include "songbake/songbake.h"
#include "songbake/xmsblocks.h"

namespace Songbake {

NotePositions notePositions;

namespace {

const int pieceBytes = 4096;
const int margin = 44;  // room for the filter context in front of index 0

// Resamples the master block piece by piece into the note block, each piece
// with the context around it that the master block has.
bool resampleMaster(const PitchRatio& pr) {
  static std::array<uint8_t, margin + pieceBytes + 16> work;
  static std::vector<uint8_t> out;
  uint8_t* buffer = work.data() + margin;
  const int m = 4 * settings.filterFactor;
  const int64_t masterLength = xmsBlocks.masterLength;
  const PcmFormat from{format.outChannels, format.outBits, uint32_t(pr.p)};
  const PcmFormat to{format.outChannels, format.outBits, uint32_t(pr.q)};
  int64_t pieceStart = 0;
  int64_t pieceEnd = std::min<int64_t>(pieceBytes - 1, masterLength - 1);
  bool first = true;
  while (pieceStart < pieceEnd) {
    const int n = int(pieceEnd - pieceStart);
    work.fill(format.zeroLevel);
    int64_t length = std::min<int64_t>(n + m + 1, masterLength - pieceStart);
    int64_t source = 0;
    int at = 0;
    if (pieceStart >= m) {
      source = pieceStart - m;
      at = -m;
      length += m;
    } else {
      at = -int(pieceStart);
      length += pieceStart;
    }
    if (!copyFromBlock(xmsBlocks.masterHandle, uint32_t(source), buffer + at, uint32_t(length))) {
      errorCode = 50;
      return false;
    }
    int32_t lastIndex = -1;
    if (!resampleBlock(first, -m, n + m, 0, n, from, to, buffer, out, lastIndex)) return false;
    first = false;
    const uint32_t bytes = uint32_t(lastIndex + 1);
    if (!copyToBlock(xmsBlocks.noteHandle, xmsBlocks.noteLength, out.data(), bytes)) {
      errorCode = 52;
      return false;
    }
    xmsBlocks.noteLength += bytes;
    pieceStart = pieceEnd + 1;
    pieceEnd = std::min<int64_t>(pieceEnd + pieceBytes, masterLength - 1);
  }
  return true;
}

int32_t notePosition(int32_t x, long double r) {
  return int32_t(alignFrame(roundEven((long double)x * r)));
}

}  // namespace

void buildNoteBlock(int16_t key) {
  if (!freeNoteBlock()) {
    errorCode = 48;
    return;
  }
  const PitchRatio pr = pitchRatio(int16_t(key - instrument.baseKey));
  if (pr.q == 0 || pr.p == 0) {
    errorCode = 51;
    return;
  }
  // The block is sized by the exact ratio, or by the approximated one that the
  // resampler works with where that one is longer.
  const long double longer = std::max(pr.r, (long double)pr.q / (long double)pr.p);
  const int64_t kb = roundEven((long double)xmsBlocks.masterLength * longer + 4096.0L) / 1024 + 1;
  if (!allocateBlock(kb, xmsBlocks.noteHandle)) {
    errorCode = 49;
    return;
  }
  xmsBlocks.noteHeld = true;
  xmsBlocks.noteLength = 0;
  xmsBlocks.noteSize = uint32_t(kb * 1024);
  if (!resampleMaster(pr)) return;
  // What the resampler did not write reads as silence.
  if (!fillBlock(xmsBlocks.noteHandle, xmsBlocks.noteLength, xmsBlocks.noteSize, format.zeroLevel)) {
    errorCode = 52;
    return;
  }
  const InstrumentParams& p = instrument;
  NotePositions& n = notePositions;
  n.noteAttackEnd = notePosition(p.attackEnd, pr.r);
  n.noteDecayEnd = notePosition(p.decayEnd, pr.r);
  n.noteSustainEnd = notePosition(p.sustainEnd, pr.r);
  n.noteReleaseEnd = notePosition(p.releaseEnd, pr.r);
  n.noteLoopStart = notePosition(p.loopStart, pr.r);
  n.noteLoopEnd = notePosition(p.loopEnd, pr.r);
}

}  // namespace Songbake
