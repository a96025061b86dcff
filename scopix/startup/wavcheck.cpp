/*
 * Decides from the raw header bytes whether the WAV file can be shown and stores its format in
 * `program`. The fields are read at fixed offsets, so a file with another chunk between "fmt " and
 * "data" is refused. `checkWavHeader` comes first, then `takeWavFormat`, then `checkByteRate`,
 * which relies on the stored values.
 */
#include "scopix/startup/wavcheck.h"

#include <cstring>

#include "scopix/state/scopixstate.h"
#include "songbake/wavheader.h"

namespace Scopix {

namespace {
bool tagAt(const uint8_t* h, int at, const char* tag) { return std::memcmp(h + at, tag, 4) == 0; }
}  // namespace

int checkWavHeader(const uint8_t* h) {
  if (!tagAt(h, 0, "RIFF") || !tagAt(h, 8, "WAVE") || !tagAt(h, 12, "fmt ") || h[20] != 1 || h[21] != 0)
    return errNotWav;
  if (!tagAt(h, 36, "data")) return errDataFormat;
  if ((h[22] != 1 && h[22] != 2) || h[23] != 0) return errChannels;
  uint32_t rate = WavHeader::getU32(h + 24);
  if (rate != 44100 && rate != 22050 && rate != 11025) return errSampleRate;
  if (h[34] != 8 && h[34] != 16) return errWordLength;  // the byte at 35 is not looked at
  return errNone;
}

void takeWavFormat(const uint8_t* h) {
  program.bitsPerSample = h[34];
  // Bit 1 stands for 16-bit samples and bit 0 for stereo, so 16-bit stereo gives 2 + 1 = 3.
  program.sampleFormat = (h[34] == 16 ? 2 : 0) + (h[22] == 2 ? 1 : 0);
  program.sampleRate = int32_t(WavHeader::getU32(h + 24));
  program.byteRate = int32_t(WavHeader::getU32(h + 28));
}

int checkByteRate(const uint8_t* h) {
  // Computed in 64 bits to avoid overflow. For 16-bit stereo at 44100 Hz it is 2 * 44100 * 2 =
  // 176400.
  int64_t expected = int64_t(program.bitsPerSample / 8) * program.sampleRate * h[22];
  return expected == int64_t(WavHeader::getU32(h + 28)) ? errNone : errByteRate;
}

}  // namespace Scopix
