#include "voxed/prg/prgwavcheck.h"

#include <array>
#include <cstring>

#include "platform/dos/file.h"
#include "songbake/wavheader.h"

namespace PrgWavCheck {

namespace {

bool tagIs(const char* tag, const char* text) { return std::memcmp(tag, text, 4) == 0; }

int checkHeader(const WavHeader::Fields& h) {
  if (!tagIs(h.riffTag, "RIFF") || !tagIs(h.waveTag, "WAVE") || !tagIs(h.fmtTag, "fmt ") ||
      h.formatTag != 1)
    return 35;
  if (!tagIs(h.dataTag, "data")) return 36;
  if (h.channels != 1 && h.channels != 2) return 37;
  if (h.sampleRate != 11025 && h.sampleRate != 22050 && h.sampleRate != 44100) return 38;
  if (h.bitsPerSample != 8 && h.bitsPerSample != 16) return 39;
  return 0;
}

}  // namespace

bool rescalePositions(SampleNode& node, int64_t oldValue, int64_t newValue) {
  if (oldValue == newValue) return false;
  for (int32_t* p : {&node.attackEnd, &node.decayEnd, &node.sustainEnd, &node.releaseEnd,
                     &node.loopStart, &node.loopEnd})
    if (*p >= 0) *p = int32_t(int64_t(*p) * newValue / oldValue);
  return true;
}

int checkSampleWav(const std::string& wavPath, SampleNode& node, bool& changed) {
  changed = false;
  dos::File file;
  if (file.open(wavPath, dos::File::ReadOnly) != dos::errNone) return 33;
  // The header and one data byte behind it.
  std::array<uint8_t, WavHeader::headerSize + 1> bytes{};
  size_t got = 0;
  const int err = file.read(bytes.data(), bytes.size(), got);
  file.close();
  if (err != dos::errNone || got < bytes.size()) return 34;
  const WavHeader::Fields h = WavHeader::decode(bytes.data());
  if (int code = checkHeader(h)) return code;
  node.dataLength = int32_t(h.dataSize);
  if (rescalePositions(node, node.bits, h.bitsPerSample)) {
    node.bits = int16_t(h.bitsPerSample);
    changed = true;
  }
  if (rescalePositions(node, node.channels, h.channels)) {
    node.channels = int16_t(h.channels);
    changed = true;
  }
  if (rescalePositions(node, node.sampleRate, h.sampleRate)) {
    node.sampleRate = int32_t(h.sampleRate);
    changed = true;
  }
  return 0;
}

}  // namespace PrgWavCheck
