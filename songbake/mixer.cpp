#include "songbake/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/dos/program.h"
#include "songbake/instrumentline.h"
#include "songbake/noteblock.h"
#include "songbake/notestate.h"
#include "songbake/outputfile.h"
#include "songbake/rounding.h"
#include "songbake/sampleloader.h"
#include "songbake/songbake.h"
#include "songbake/xmsblocks.h"

namespace Songbake {

namespace {

const int pieceBytes = 4096;

// Reads 4096 bytes of the note block from `pos`; what lies beyond the block
// reads as the zero level.
bool readNotePiece(int64_t pos, uint8_t* piece) {
  int64_t available = std::max<int64_t>(0, int64_t(xmsBlocks.noteSize) - pos);
  uint32_t n = uint32_t(std::min<int64_t>(pieceBytes, available)) & ~1u;
  std::fill(piece + n, piece + pieceBytes, format.zeroLevel);
  return n == 0 || copyFromBlock(xmsBlocks.noteHandle, uint32_t(pos), piece, n);
}

// A scaled note sample as a whole number, held within a range that no sum of
// two samples can leave unclipped.
int64_t scaledSample(long double x) {
  if (std::isnan(x)) return 0;
  x = std::clamp(x, -1.0e6L, 1.0e6L);
  return roundEven(x);
}

void mixFrame(const uint8_t* from, uint8_t* to, long double gA, long double gB, bool fading,
              long double fade) {
  const int channels = format.outChannels;
  for (int c = 0; c < channels; ++c) {
    const long double gain = c == 0 ? gA : gB;
    if (format.outBits == 8) {
      long double x = (long double)(int(from[c]) - 128) * gain;
      if (fading) x = x * fade;
      int64_t sum = int64_t(to[c]) + scaledSample(x);
      to[c] = uint8_t(std::clamp<int64_t>(sum, 0, 255));
    } else {
      const uint8_t* f = from + 2 * c;
      uint8_t* t = to + 2 * c;
      long double x = (long double)int16_t(uint16_t(f[0] | (f[1] << 8))) * gain;
      if (fading) x = x * fade;
      int64_t sum = int64_t(int16_t(uint16_t(t[0] | (t[1] << 8)))) + scaledSample(x);
      int v = int(std::clamp<int64_t>(sum, -32768, 32767));
      t[0] = uint8_t(v & 0xFF);
      t[1] = uint8_t((v >> 8) & 0xFF);
    }
  }
}

}  // namespace

void mixNoteSpan(int64_t count) {
  if (count <= 0) return;
  NoteState& s = note;
  int64_t i = 0;
  long double relStep = 0;
  if (s.released) relStep = 1.0L / (long double)count;
  const long double gA = settings.amplitude * s.gainLeft;
  const long double gB = settings.amplitude * s.gainRight;
  const int ba = format.blockAlign;
  const int64_t releaseEnd = notePositions.noteReleaseEnd;
  const bool stepping = s.modulation != 0 || s.bend != 0;
  const long double depth = (long double)(int(instrument.modSens) * int(s.modulation)) / 12700;
  const long double vibratoStep = sample.vibratoStep;
  static std::array<uint8_t, pieceBytes> piece;
  int64_t done = 0;
  while (done < count && !s.ended) {
    output.buffer.fill(format.zeroLevel);
    readRecord(s.outRecord);
    int off = s.outOffset;
    while (off < recordSize && done < count && !s.ended) {
      if (!readNotePiece(s.notePos, piece.data())) {
        errorCode = 56;
        return;
      }
      const int64_t lim = std::min<int64_t>(pieceBytes - 1, releaseEnd + ba - s.notePos - 1);
      int64_t j = 0;
      long double frac = s.vibratoFrac;
      int64_t v = s.vibratoPos;
      while (j <= lim && off < recordSize && done < count) {
        const long double fade = s.released ? 1 - (long double)i * relStep : 1;
        mixFrame(&piece[size_t(j)], &output.buffer[size_t(off)], gA, gB, s.released, fade);
        off += ba;
        done += ba;
        if (s.released && i < count) i += ba;
        if (!stepping) {
          j += ba;
        } else {
          frac = frac + s.bendRatio + std::cos((long double)v * vibratoStep) * depth;
          if (frac >= 1.0L) {
            const long double whole = std::trunc(frac);
            j += ba * int64_t(whole);
            frac = frac - whole;
          }
          v += ba;
        }
      }
      s.notePos = int32_t(s.notePos + j);
      if (stepping) {
        s.vibratoFrac = frac;
        s.vibratoPos = v;
      }
      if (s.notePos >= releaseEnd) s.ended = true;
    }
    if (!writeRecord(s.outRecord)) dos::fatal(dos::errDiskWrite);
    s.outOffset = off;
    if (off >= recordSize) {
      ++s.outRecord;
      s.outOffset = 0;
    }
  }
}

}  // namespace Songbake
