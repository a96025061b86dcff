#include "voxed/finetune/finetunesearch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Voxed {

namespace {

const int64_t dataStart = 44;  // the canonical WAV header's length

// The two frames starting at one position, one value per channel each.
struct TwoFrames {
  std::vector<int32_t> first, second;
  explicit TwoFrames(int channels) : first(size_t(channels), 0), second(size_t(channels), 0) {}
};

void readFrame(const SampleReader& reader, std::vector<int32_t>& frame) {
  for (int32_t& v : frame) {
    int32_t got = v;
    if (reader.readSample(got)) v = got;
  }
}

// Sum of squared differences of the two frames against the reference; the
// differences of 16-bit samples are formed in a wide type.
int64_t cost(const TwoFrames& at, const TwoFrames& ref) {
  int64_t sum = 0;
  for (size_t i = 0; i < at.first.size(); ++i) {
    int64_t d1 = int64_t(at.first[i]) - ref.first[i];
    int64_t d2 = int64_t(at.second[i]) - ref.second[i];
    sum += d1 * d1 + d2 * d2;
  }
  return sum;
}

// Reads the two frames at a data offset.
void readTwoFrames(const SampleReader& reader, int64_t offset, TwoFrames& frames) {
  reader.seek(dataStart + offset);
  readFrame(reader, frames.first);
  readFrame(reader, frames.second);
}

// Moves the pair on by one frame: the second frame becomes the first and the
// next frame is read into the second.
void advance(const SampleReader& reader, TwoFrames& frames) {
  frames.first = frames.second;
  readFrame(reader, frames.second);
}

}  // namespace

FineTuneBounds fineTuneBounds(const FineTuneSample& s) {
  FineTuneBounds b;
  long double difference = s.baseKey - s.lowKey;
  long double power = std::exp(std::log(2.0L) * difference / 12.0L);
  b.window = int32_t(std::trunc(power * s.sampleRate * s.bits * s.channels / 3200.0L));
  int frameSize = s.bits * s.channels / 8;
  if (frameSize == 2) {
    b.window += b.window % 2;
  } else if (frameSize == 4 && b.window % 4 > 0) {
    b.window += 4 - b.window % 4;
  }
  int64_t lower = int64_t(s.loopEnd) - b.window;
  if (lower < s.decayEnd) lower = s.decayEnd;
  if (lower < 0) lower = 0;
  // The loop keeps at least one frame: no candidate at or before its start.
  if (lower < int64_t(s.loopStart) + frameSize) lower = int64_t(s.loopStart) + frameSize;
  int64_t upper = int64_t(s.loopEnd) + b.window;
  if (upper > s.sustainEnd) upper = s.sustainEnd;
  b.lower = int32_t(lower);
  b.upper = int32_t(upper);
  return b;
}

int32_t fineTuneSearch(const FineTuneSample& s, const SampleReader& reader) {
  const FineTuneBounds b = fineTuneBounds(s);
  const int64_t frameSize = s.bits * s.channels / 8;
  TwoFrames ref(s.channels), frames(s.channels);
  readTwoFrames(reader, s.loopStart, ref);
  readTwoFrames(reader, s.loopEnd, frames);
  int64_t bestCost = cost(frames, ref);
  int32_t bestPos = s.loopEnd;

  // Below the loop end: the nearest of the best candidates wins.
  if (int64_t(b.lower) + frameSize < s.loopEnd) {
    readTwoFrames(reader, b.lower, frames);
    for (int64_t p = b.lower; p + frameSize < s.loopEnd; p += frameSize) {
      if (p > b.lower) advance(reader, frames);
      int64_t c = cost(frames, ref);
      if (c <= bestCost) {
        bestCost = c;
        bestPos = int32_t(p);
      }
    }
  }
  // From the loop end up: the first candidate that beats everything below.
  if (int64_t(s.loopEnd) + frameSize < b.upper) {
    readTwoFrames(reader, s.loopEnd, frames);
    for (int64_t p = s.loopEnd; p + frameSize < b.upper; p += frameSize) {
      if (p > s.loopEnd) advance(reader, frames);
      if (cost(frames, ref) < bestCost) {
        bestPos = int32_t(p);
        break;
      }
    }
  }
  return bestPos;
}

}  // namespace Voxed
