#include "songbake/sampleloader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "songbake/envelope.h"
#include "songbake/instrumentline.h"
#include "songbake/rounding.h"
#include "songbake/songbake.h"
#include "songbake/wavheader.h"
#include "songbake/xmsblocks.h"

namespace Songbake {

SampleInfo sample;

namespace {

const int recordBytes = 4096;
const int headerBytes = WavHeader::headerSize;

// The walk through the sample data: the buffer holds data bytes
// blockStart..blockEnd at indices 0..blockEnd - blockStart.
class SampleWalk {
 public:
  explicit SampleWalk(dos::File& file) : file_(file) {}

  // Reads record 0: the header, then the first data bytes.
  const uint8_t* readFirstRecord() {
    area_.fill(0);
    size_t got = 0;
    dos::check(file_.read(area_.data(), recordBytes, got));
    firstGot_ = int64_t(got);
    return area_.data();
  }

  // Sets the data window of record 0, once the data length is known.
  void start(int64_t dataLength) {
    dataLength_ = dataLength;
    blockStart_ = 0;
    blockEnd_ = std::min<int64_t>(recordBytes - headerBytes - 1, dataLength_ - 1);
    requireData(firstGot_ - headerBytes);
    clearBeyondData();
  }

  // Processes data bytes pos..lastByte (cut at the end of the data) step by step.
  bool segment(int64_t lastByte, const EnvelopeRamp& ramp) {
    lastByte = std::min(lastByte, dataLength_ - 1);
    while (pos_ <= lastByte && errorCode == 0) {
      const int first = int(pos_ - blockStart_);
      const int last = int(std::min(lastByte, blockEnd_) - blockStart_);
      pos_ += last - first + 1;
      applyEnvelope(buffer(), first, last, blockStart_, sample.format.bits, ramp);
      if (!convert(first, last)) return false;
      if (pos_ <= blockEnd_) {
        std::memmove(buffer(), buffer() + last + 1, size_t(recordBytes - (last + 1)));
        blockStart_ = pos_;
        clearBeyondData();
      } else if (blockEnd_ < dataLength_ - 1) {
        std::fill(buffer(), buffer() + recordBytes + slack, 0);
        size_t got = 0;
        dos::check(file_.read(buffer(), recordBytes, got));
        blockStart_ = pos_;
        blockEnd_ = std::min<int64_t>(pos_ + recordBytes - 1, dataLength_ - 1);
        requireData(int64_t(got));
        clearBeyondData();
      }
    }
    return errorCode == 0;
  }

 private:
  uint8_t* buffer() { return area_.data() + headerBytes; }

  // A sample file shorter than its header says cannot be read: a disk read error.
  void requireData(int64_t got) {
    if (got < blockEnd_ - blockStart_ + 1) dos::fatal(dos::errDiskRead);
  }

  // Bytes behind the data in the buffer read as 0.
  void clearBeyondData() {
    int64_t valid = std::max<int64_t>(0, blockEnd_ - blockStart_ + 1);
    std::fill(buffer() + valid, buffer() + recordBytes + slack, 0);
  }

  bool convert(int first, int last) {
    static std::vector<uint8_t> out;
    int32_t lastIndex = -1;
    if (!resampleBlock(firstCall_, first, last, first, last, sample.format, outputPcm(),
                       buffer(), out, lastIndex))
      return false;
    firstCall_ = false;
    const uint32_t n = uint32_t(lastIndex + 1);
    if (!copyToBlock(xmsBlocks.masterHandle, xmsBlocks.masterLength, out.data(), n)) {
      errorCode = 47;
      return false;
    }
    xmsBlocks.masterLength += n;
    return true;
  }

  static PcmFormat outputPcm() { return {format.outChannels, format.outBits, format.outRate}; }

  static constexpr int slack = 16;
  dos::File& file_;
  int64_t dataLength_ = 0;
  std::array<uint8_t, headerBytes + recordBytes + slack> area_{};
  int64_t firstGot_ = 0;
  int64_t pos_ = 0;
  int64_t blockStart_ = 0;
  int64_t blockEnd_ = -1;
  bool firstCall_ = true;
};

bool tagIs(const uint8_t* h, int at, const char* tag) { return std::memcmp(h + at, tag, 4) == 0; }

// Checks the header and takes the sample's format; sets an error state.
void readHeader(const uint8_t* h) {
  if (!tagIs(h, 0, "RIFF") || !tagIs(h, 8, "WAVE") || !tagIs(h, 12, "fmt ") ||
      WavHeader::getU16(h + 20) != 1) {
    errorCode = 41;
    return;
  }
  if (!tagIs(h, 36, "data")) {
    errorCode = 40;
    return;
  }
  sample.format.channels = WavHeader::getU16(h + 22);
  sample.format.rate = WavHeader::getU32(h + 24);
  sample.format.bits = WavHeader::getU16(h + 34);
  sample.dataLength = WavHeader::getU32(h + 40);
  InstrumentParams& p = instrument;
  if (int64_t(p.releaseEnd) >= int64_t(sample.dataLength))
    p.releaseEnd = int32_t(int64_t(sample.dataLength) - 1);
  const uint32_t rate = sample.format.rate;
  if (rate != 11025 && rate != 22050 && rate != 44100) errorCode = 42;
  else if (sample.format.bits != 8 && sample.format.bits != 16) errorCode = 43;
  else if (sample.format.channels != 1 && sample.format.channels != 2) errorCode = 44;
}

// Positions other than the release end must lie inside the sample's data.
void checkPositions() {
  const InstrumentParams& p = instrument;
  const int64_t n = sample.dataLength;
  const std::pair<int32_t, int> positions[] = {
      {p.attackEnd, 32}, {p.decayEnd, 33}, {p.sustainEnd, 34}, {p.loopStart, 36}, {p.loopEnd, 37}};
  for (auto [x, error] : positions)
    if (x >= n) {
      errorCode = error;
      return;
    }
}

EnvelopeRamp ramp(int from, int to, int64_t origin, int64_t span) { return {from, to, origin, span}; }

// The segments of the envelope, the sustain with the loop laid out three times.
void walkSegments(SampleWalk& walk, int e) {
  const InstrumentParams& p = instrument;
  if (p.attackEnd > 0 &&
      !walk.segment(int64_t(p.attackEnd) + e, ramp(p.attackFactor, p.decayFactor, 0, p.attackEnd)))
    return;
  if (p.decayEnd > p.attackEnd &&
      !walk.segment(int64_t(p.decayEnd) + e, ramp(p.decayFactor, p.sustainFactor, p.attackEnd,
                                                   int64_t(p.decayEnd) - p.attackEnd)))
    return;
  if (p.sustainEnd > p.decayEnd) {
    const EnvelopeRamp sustain = ramp(p.sustainFactor, p.sustainFactor, 0, 1);
    if (p.loopStart < 0) {
      if (!walk.segment(int64_t(p.sustainEnd) + e, sustain)) return;
    } else {
      if (p.decayEnd < p.loopStart && !walk.segment(int64_t(p.loopStart) - 1, sustain)) return;
      const uint32_t h = xmsBlocks.masterLength;
      if (!walk.segment(int64_t(p.loopEnd) + e, sustain)) return;
      const uint32_t loopBytes = xmsBlocks.masterLength - h;
      for (int copy = 0; copy < 2; ++copy) {
        if (!copyInBlock(xmsBlocks.masterHandle, h, xmsBlocks.masterLength, loopBytes)) {
          errorCode = 47;
          return;
        }
        xmsBlocks.masterLength += loopBytes;
      }
      if (p.loopEnd < p.sustainEnd && !walk.segment(int64_t(p.sustainEnd) + e, sustain)) return;
    }
  }
  if (p.releaseEnd > p.sustainEnd)
    walk.segment(int64_t(p.releaseEnd) + e,
                 ramp(p.sustainFactor, p.releaseFactor, p.sustainEnd, int64_t(p.releaseEnd) - p.sustainEnd));
}

// The instrument's positions as offsets into the master block; the loop lands
// on the middle copy.
void convertPositions(int e) {
  InstrumentParams& p = instrument;
  const long double ratio = sample.sizeRatio;
  const int64_t loopLen = p.loopStart >= 0 ? int64_t(p.loopEnd) + e - p.loopStart : 0;
  auto scaled = [&](int32_t& x, int64_t shift) {
    if (x >= 0) x = int32_t(alignFrame(roundEven((long double)(x + shift) * ratio)));
  };
  scaled(p.attackEnd, 0);
  scaled(p.decayEnd, 0);
  scaled(p.sustainEnd, 2 * loopLen);
  scaled(p.releaseEnd, 2 * loopLen);
  if (p.loopStart >= 0) {
    scaled(p.loopStart, loopLen);
    scaled(p.loopEnd, loopLen);
  }
}

}  // namespace

void loadSampleToXms() {
  InstrumentParams& p = instrument;
  const std::string path = settings.wavDirectory + p.sampleName + ".WAV";
  dos::File file;
  if (file.open(path, dos::File::ReadOnly) != dos::errNone) {
    errorCode = 39;
    return;
  }
  sample = SampleInfo();
  SampleWalk walk(file);
  readHeader(walk.readFirstRecord());
  if (errorCode == 0) checkPositions();
  if (errorCode) return;
  const PcmFormat& in = sample.format;
  sample.sizeRatio = ((long double)format.outRate / (long double)in.rate) *
                     ((long double)format.outBits / (long double)in.bits) *
                     ((long double)format.outChannels / (long double)in.channels);

  if (!freeNoteBlock()) {
    errorCode = 48;
    return;
  }
  if (!freeMasterBlock()) {
    errorCode = 45;
    return;
  }
  const int64_t len = p.loopStart < 0
                          ? int64_t(sample.dataLength)
                          : int64_t(sample.dataLength) + 2 * (int64_t(p.loopEnd) + 4 - p.loopStart);
  if (!allocateBlock(roundEven((long double)len * sample.sizeRatio) / 1024 + 1,
                     xmsBlocks.masterHandle)) {
    errorCode = 46;
    return;
  }
  xmsBlocks.masterHeld = true;
  xmsBlocks.masterLength = 0;

  const int e = in.channels * in.bits / 8 - 1;
  walk.start(sample.dataLength);
  walkSegments(walk, e);
  file.close();
  if (errorCode) return;
  convertPositions(e);
  sample.vibratoStep = ((long double)p.modRate * 6.283185307L) / (format.bytesPerMs * 1000);
}

}  // namespace Songbake
