/*
 * Reads a fixed-size header from a sample's WAV file, tests it and then makes the sample row agree
 * with it. checkSampleWav drives the work: once the header is accepted, it compares bits, channels
 * and rate in turn and rescales the positions before it overwrites the old value. The first
 * failing step ends the work with its code.
 */
#include "voxed/prg/prgwavcheck.h"

#include <array>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/dos/file.h"
#include "voxed/prg/prgmessages.h"

namespace PrgWavCheck {

namespace {

// Counted from 0 at baseVolume in the written order of a sample line; the array in
// rescalePositions must keep that order, so that loopEnd, at index 5, reports field 18.
const size_t firstPositionField = 13;  // attackEnd, the first of the six positions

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

int rescalePositions(SampleNode& node, int64_t oldValue, int64_t newValue) {
  int32_t* const positions[] = {&node.attackEnd,  &node.decayEnd,  &node.sustainEnd,
                                &node.releaseEnd, &node.loopStart, &node.loopEnd};
  for (size_t i = 0; i < std::size(positions); ++i) {
    int32_t& p = *positions[i];
    if (p < 0) continue;
    // The 64-bit product lets 2000000000, going from 8 to 16 bits, reach 4000000000 and be caught
    // below. oldValue must not be 0 here.
    const int64_t scaled = int64_t(p) * newValue / oldValue;
    if (scaled > std::numeric_limits<int32_t>::max())
      return PrgMessages::numberFieldCodes(firstPositionField + i).outOfRange;
    p = int32_t(scaled);
  }
  return 0;
}

int readSampleWavHeader(const std::string& wavPath, WavHeader::Fields& header) {
  dos::File file;
  if (file.open(wavPath, dos::File::ReadOnly) != dos::errNone) return 33;
  // The header and one data byte behind it.
  std::array<uint8_t, WavHeader::headerSize + 1> bytes{};
  size_t got = 0;
  const int err = file.read(bytes.data(), bytes.size(), got);
  file.close();
  // A file that ends right after its header is one byte short and gets 34 too.
  if (err != dos::errNone || got < bytes.size()) return 34;
  header = WavHeader::decode(bytes.data());
  return checkHeader(header);
}

int checkSampleWav(const std::string& wavPath, SampleNode& node, bool& changed) {
  changed = false;
  WavHeader::Fields h;
  if (int code = readSampleWavHeader(wavPath, h)) return code;
  node.dataLength = int32_t(h.dataSize);
  if (node.bits != h.bitsPerSample) {
    // Positions are byte offsets: from 8 to 16 bits 1000 becomes 2000, and a step from mono to
    // stereo then makes it 4000. A failure in a later step leaves the earlier changes in the node.
    if (int code = rescalePositions(node, node.bits, h.bitsPerSample)) return code;
    node.bits = int16_t(h.bitsPerSample);
    changed = true;
  }
  if (node.channels != h.channels) {
    if (int code = rescalePositions(node, node.channels, h.channels)) return code;
    node.channels = int16_t(h.channels);
    changed = true;
  }
  if (node.sampleRate != int64_t(h.sampleRate)) {
    if (int code = rescalePositions(node, node.sampleRate, h.sampleRate)) return code;
    node.sampleRate = int32_t(h.sampleRate);
    changed = true;
  }
  return 0;
}

}  // namespace PrgWavCheck
