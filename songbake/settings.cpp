/*
 * Holds the run's global state and derives the output format from the option flags; 11025 Hz wins
 * when both rate flags are set.
 */
#include "songbake/songbake.h"

namespace Songbake {

Settings settings;
OutputFormat format;
int errorCode = 0;
std::string startDir;
std::string programDir;

OutputFormat outputFormatFor(const Settings& s) {
  OutputFormat f;
  f.outRate = s.rate11k ? 11025 : s.rate22k ? 22050 : 44100;
  f.outChannels = s.mono ? 1 : 2;
  f.outBits = s.eightBit ? 8 : 16;
  f.formatCode = (s.mono ? 0 : 1) + (s.eightBit ? 0 : 2);
  f.blockAlign = f.outChannels * f.outBits / 8;
  f.zeroLevel = s.eightBit ? 128 : 0;
  // The integer division is exact for block sizes 1, 2 and 4: 44100 / (1000 / 4) gives 176.4.
  f.bytesPerMs = (long double)f.outRate / (long double)(1000 / f.blockAlign);
  return f;
}

}  // namespace Songbake
