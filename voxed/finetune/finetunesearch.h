// The Fine-tune search: moves a loop end, within about one period of the note on
// either side, to the place whose two sample frames best match the two frames at
// the loop start (least sum of squared differences).
#pragma once

#include <cstdint>
#include <functional>

namespace Voxed {

// What the search needs to know of the sample; positions are byte offsets into
// the WAV data, -1 = none.
struct FineTuneSample {
  int lowKey = 0;
  int baseKey = 0;
  int bits = 16;      // 8 or 16
  int channels = 2;   // 1 or 2
  int32_t sampleRate = 44100;
  int32_t decayEnd = -1;
  int32_t sustainEnd = -1;
  int32_t loopStart = -1;
  int32_t loopEnd = -1;
};

struct FineTuneBounds {
  int32_t window = 0;  // half-width of the search in bytes, whole frames
  int32_t lower = 0;   // first byte offset of the search
  int32_t upper = 0;   // last byte offset that bounds it
};

// The byte length of one period of a 400 Hz tone scaled by the key difference,
// raised to whole frames, and the bounds around the loop end. The lower bound is
// never below the frame after the loop start.
FineTuneBounds fineTuneBounds(const FineTuneSample& s);

// How the search reads the WAV file: `seek` to a file offset, `readSample` the
// next sample value (8-bit samples as byte - 128, 16-bit ones signed); it
// returns false at the end of the file, the value then being left as it was.
struct SampleReader {
  std::function<void(int64_t fileOffset)> seek;
  std::function<bool(int32_t& value)> readSample;
};

// The loop end the search chooses (the loop end itself when nothing is better).
int32_t fineTuneSearch(const FineTuneSample& s, const SampleReader& reader);

}  // namespace Voxed
