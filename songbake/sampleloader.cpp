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
// blockStart..blockEnd at indices 0..blockEnd - blockStart. It converts what
// it walks into the sink and stops at the first failure, which it keeps.
class SampleWalk {
 public:
  SampleWalk(dos::File& file, MasterSink& sink, SampleLoad& load, const PcmFormat& out)
      : file_(file), sink_(sink), load_(load), out_(out) {}

  // Reads record 0: the header, then the first data bytes; nullptr when the
  // read fails.
  const uint8_t* readFirstRecord() {
    area_.fill(0);
    size_t got = 0;
    if (!readOk(file_.read(area_.data(), recordBytes, got))) return nullptr;
    firstGot_ = int64_t(got);
    return area_.data();
  }

  // Sets the data window of record 0, once the data length is known.
  bool start(int64_t dataLength) {
    dataLength_ = dataLength;
    blockStart_ = 0;
    blockEnd_ = std::min<int64_t>(recordBytes - headerBytes - 1, dataLength_ - 1);
    if (!requireData(firstGot_ - headerBytes)) return false;
    clearBeyondData();
    return true;
  }

  // Processes data bytes pos..lastByte (cut at the end of the data) step by step.
  bool segment(int64_t lastByte, const EnvelopeRamp& ramp) {
    lastByte = std::min(lastByte, dataLength_ - 1);
    while (pos_ <= lastByte && !stopped()) {
      const int first = int(pos_ - blockStart_);
      const int last = int(std::min(lastByte, blockEnd_) - blockStart_);
      pos_ += last - first + 1;
      applyEnvelope(buffer(), first, last, blockStart_, load_.info.format.bits, ramp);
      if (!convert(first, last)) return false;
      if (pos_ <= blockEnd_) {
        std::memmove(buffer(), buffer() + last + 1, size_t(recordBytes - (last + 1)));
        blockStart_ = pos_;
        clearBeyondData();
      } else if (blockEnd_ < dataLength_ - 1) {
        std::fill(buffer(), buffer() + recordBytes + slack, 0);
        size_t got = 0;
        if (!readOk(file_.read(buffer(), recordBytes, got))) return false;
        blockStart_ = pos_;
        blockEnd_ = std::min<int64_t>(pos_ + recordBytes - 1, dataLength_ - 1);
        if (!requireData(int64_t(got))) return false;
        clearBeyondData();
      }
    }
    return !stopped();
  }

  // The loop's bytes appended twice more: those since offset `from`.
  bool repeatLoop(uint32_t from) {
    const uint32_t loopBytes = length_ - from;
    for (int copy = 0; copy < 2; ++copy) {
      if (!sinkOk(sink_.repeat(from, loopBytes))) return false;
      length_ += loopBytes;
    }
    return true;
  }

  uint32_t length() const { return length_; }
  bool stopped() const { return load_.error != 0 || load_.readError != 0; }

 private:
  uint8_t* buffer() { return area_.data() + headerBytes; }

  bool readOk(int error) {
    load_.readError = error;
    return error == 0;
  }
  bool sinkOk(int error) {
    load_.error = error;
    return error == 0;
  }

  // A sample file shorter than its header says cannot be read: a disk read error.
  bool requireData(int64_t got) {
    return readOk(got < blockEnd_ - blockStart_ + 1 ? dos::errDiskRead : 0);
  }

  // Bytes behind the data in the buffer read as 0.
  void clearBeyondData() {
    int64_t valid = std::max<int64_t>(0, blockEnd_ - blockStart_ + 1);
    std::fill(buffer() + valid, buffer() + recordBytes + slack, 0);
  }

  bool convert(int first, int last) {
    int32_t lastIndex = -1;
    // The rates of samples and output are all within four times of each
    // other, so the resampler does not refuse them.
    resampleBlock(firstCall_, first, last, first, last, load_.info.format, out_, buffer(), out,
                  lastIndex);
    firstCall_ = false;
    const uint32_t n = uint32_t(lastIndex + 1);
    if (!sinkOk(sink_.append(out.data(), n))) return false;
    length_ += n;
    return true;
  }

  static constexpr int slack = 16;
  dos::File& file_;
  MasterSink& sink_;
  SampleLoad& load_;
  PcmFormat out_;
  std::vector<uint8_t> out;
  uint32_t length_ = 0;  // of the master block so far
  int64_t dataLength_ = 0;
  std::array<uint8_t, headerBytes + recordBytes + slack> area_{};
  int64_t firstGot_ = 0;
  int64_t pos_ = 0;
  int64_t blockStart_ = 0;
  int64_t blockEnd_ = -1;
  bool firstCall_ = true;
};

bool tagIs(const uint8_t* h, int at, const char* tag) { return std::memcmp(h + at, tag, 4) == 0; }

// Checks the header and takes the sample's format; the error state, or 0.
int readHeader(const uint8_t* h, SampleInfo& info, InstrumentParams& p) {
  if (!tagIs(h, 0, "RIFF") || !tagIs(h, 8, "WAVE") || !tagIs(h, 12, "fmt ") ||
      WavHeader::getU16(h + 20) != 1)
    return 41;
  if (!tagIs(h, 36, "data")) return 40;
  info.format.channels = WavHeader::getU16(h + 22);
  info.format.rate = WavHeader::getU32(h + 24);
  info.format.bits = WavHeader::getU16(h + 34);
  info.dataLength = WavHeader::getU32(h + 40);
  if (int64_t(p.releaseEnd) >= int64_t(info.dataLength))
    p.releaseEnd = int32_t(int64_t(info.dataLength) - 1);
  const uint32_t rate = info.format.rate;
  if (rate != 11025 && rate != 22050 && rate != 44100) return 42;
  if (info.format.bits != 8 && info.format.bits != 16) return 43;
  if (info.format.channels != 1 && info.format.channels != 2) return 44;
  return 0;
}

// Positions other than the release end must lie inside the sample's data; the
// error state of the first that does not, or 0.
int checkPositions(const InstrumentParams& p, int64_t n) {
  const std::pair<int32_t, int> positions[] = {
      {p.attackEnd, 32}, {p.decayEnd, 33}, {p.sustainEnd, 34}, {p.loopStart, 36}, {p.loopEnd, 37}};
  for (auto [x, error] : positions)
    if (x >= n) return error;
  return 0;
}

EnvelopeRamp ramp(int from, int to, int64_t origin, int64_t span) { return {from, to, origin, span}; }

// The segments of the envelope, the sustain with the loop laid out three times.
void walkSegments(SampleWalk& walk, const InstrumentParams& p, int e) {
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
      const uint32_t h = walk.length();
      if (!walk.segment(int64_t(p.loopEnd) + e, sustain) || !walk.repeatLoop(h)) return;
      if (p.loopEnd < p.sustainEnd && !walk.segment(int64_t(p.sustainEnd) + e, sustain)) return;
    }
  }
  if (p.releaseEnd > p.sustainEnd)
    walk.segment(int64_t(p.releaseEnd) + e,
                 ramp(p.sustainFactor, p.releaseFactor, p.sustainEnd, int64_t(p.releaseEnd) - p.sustainEnd));
}

// The instrument's positions as offsets into the master block; the loop lands
// on the middle copy.
void convertPositions(InstrumentParams& p, long double ratio, int e) {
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

// The master block in XMS: the block of the current instrument.
class XmsMaster : public MasterSink {
 public:
  int begin(int64_t kb) override {
    if (!freeNoteBlock()) return 48;
    if (!freeMasterBlock()) return 45;
    if (!allocateBlock(kb, xmsBlocks.masterHandle)) return 46;
    xmsBlocks.masterHeld = true;
    xmsBlocks.masterLength = 0;
    return 0;
  }
  int append(const uint8_t* bytes, uint32_t length) override {
    if (!copyToBlock(xmsBlocks.masterHandle, xmsBlocks.masterLength, bytes, length)) return 47;
    xmsBlocks.masterLength += length;
    return 0;
  }
  int repeat(uint32_t from, uint32_t length) override {
    if (!copyInBlock(xmsBlocks.masterHandle, from, xmsBlocks.masterLength, length)) return 47;
    xmsBlocks.masterLength += length;
    return 0;
  }
};

}  // namespace

SampleLoad convertSample(const InstrumentParams& params, const std::string& dosPath,
                         const PcmFormat& out, MasterSink& sink) {
  SampleLoad load;
  load.params = params;
  InstrumentParams& p = load.params;
  dos::File file;
  if (file.open(dosPath, dos::File::ReadOnly) != dos::errNone) {
    load.error = 39;
    return load;
  }
  SampleWalk walk(file, sink, load, out);
  const uint8_t* header = walk.readFirstRecord();
  if (!header) return load;
  load.error = readHeader(header, load.info, p);
  if (load.error == 0) load.error = checkPositions(p, load.info.dataLength);
  if (load.error) return load;
  const PcmFormat& in = load.info.format;
  const long double ratio = ((long double)out.rate / (long double)in.rate) *
                            ((long double)out.bits / (long double)in.bits) *
                            ((long double)out.channels / (long double)in.channels);
  load.info.sizeRatio = ratio;
  const int64_t len = p.loopStart < 0
                          ? int64_t(load.info.dataLength)
                          : int64_t(load.info.dataLength) + 2 * (int64_t(p.loopEnd) + 4 - p.loopStart);
  load.error = sink.begin(roundEven((long double)len * ratio) / 1024 + 1);
  if (load.error) return load;
  const int e = in.channels * in.bits / 8 - 1;
  if (walk.start(load.info.dataLength)) walkSegments(walk, p, e);
  file.close();
  if (!walk.stopped()) convertPositions(p, ratio, e);
  return load;
}

int SampleTape::begin(int64_t kb) {
  if (kb * 1024 > limit_) return refused;
  calls_.push_back({-2, kb});
  return 0;
}

int SampleTape::append(const uint8_t* bytes, uint32_t length) {
  calls_.push_back({-1, length});
  bytes_.insert(bytes_.end(), bytes, bytes + length);
  return 0;
}

int SampleTape::repeat(uint32_t from, uint32_t length) {
  calls_.push_back({from, length});
  const size_t at = bytes_.size();
  bytes_.resize(at + length);
  std::copy_n(bytes_.begin() + from, length, bytes_.begin() + at);
  return 0;
}

int SampleTape::play(MasterSink& sink) const {
  size_t at = 0;
  for (const Call& c : calls_) {
    int error = 0;
    if (c.from == -2) {
      error = sink.begin(c.length);
    } else if (c.from == -1) {
      error = sink.append(bytes_.data() + at, uint32_t(c.length));
    } else {
      error = sink.repeat(uint32_t(c.from), uint32_t(c.length));
    }
    if (error) return error;
    if (c.from != -2) at += size_t(c.length);
  }
  return 0;
}

std::string samplePath(const InstrumentParams& params) {
  return settings.wavDirectory + params.sampleName + ".WAV";
}

PcmFormat masterFormat() { return {format.outChannels, format.outBits, format.outRate}; }

void loadSampleToXms(const ConvertedSample* ahead) {
  XmsMaster master;
  SampleLoad load;
  if (ahead) {
    load = ahead->load;
    // A call that fails ends the load before anything the tape went on to.
    if (int error = ahead->tape.play(master)) {
      load.error = error;
      load.readError = 0;
    }
  } else {
    load = convertSample(instrument, samplePath(instrument), masterFormat(), master);
  }
  sample = load.info;
  instrument = load.params;
  if (load.readError) dos::fatal(load.readError);
  if (load.error) {
    errorCode = load.error;
    return;
  }
  sample.vibratoStep =
      ((long double)instrument.modRate * 6.283185307L) / (format.bytesPerMs * 1000);
}

}  // namespace Songbake
