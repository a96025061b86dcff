// Loading an instrument's sample into the master block: the WAV data streams
// through a 4096-byte buffer, is shaped by the envelope, converted to the output
// format and appended to the block, the loop laid out three times in a row.
//
// The conversion itself touches no global state: it hands the block's bytes to
// a MasterSink and returns its errors, so that it can run on another thread
// ahead of the render (into a SampleTape) and be played into XMS later, with
// the same XMS calls, the same errors and at the same points as a load made
// straight into XMS.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "songbake/instrumentline.h"
#include "songbake/resampler.h"

namespace Songbake {

struct SampleInfo {
  PcmFormat format;         // of the WAV file
  uint32_t dataLength = 0;  // the header's data size
  long double sizeRatio = 1;  // output bytes per input byte
  long double vibratoStep = 0;  // vibrato phase advance per output byte
};

extern SampleInfo sample;

// Where a conversion puts the master block. Each call returns 0, or the error
// state that ends the load.
class MasterSink {
 public:
  virtual ~MasterSink() = default;
  // The header and the positions are good: a block of `kb` KB is wanted.
  virtual int begin(int64_t kb) = 0;
  // Bytes appended to the block.
  virtual int append(const uint8_t* bytes, uint32_t length) = 0;
  // The `length` bytes from offset `from` appended again (the loop's copies).
  virtual int repeat(uint32_t from, uint32_t length) = 0;
};

// What a conversion ends with.
struct SampleLoad {
  int error = 0;      // the error state it stopped with, its own or the sink's
  int readError = 0;  // the DOS error of a read that failed: fatal where it stopped
  SampleInfo info;
  InstrumentParams params;  // with the release end cut to the data and, after a
                            // whole load, the positions as master-block offsets
};

// Converts the sample of `params` (the WAV file at `dosPath`) into `sink`, at
// the output format `out`, with the render's filter factor.
SampleLoad convertSample(const InstrumentParams& params, const std::string& dosPath,
                         const PcmFormat& out, MasterSink& sink);

// A sink that keeps the master block's bytes and the calls that made them, to
// be played into another sink later. It refuses a block above `limit` bytes
// (error state -1, which no load has of its own).
class SampleTape : public MasterSink {
 public:
  explicit SampleTape(int64_t limit) : limit_(limit) {}
  // Room for the longest block it takes, made by the thread that calls it, so
  // that the bytes come from that thread's memory whichever thread converts.
  void makeRoom() { bytes_.reserve(size_t(limit_)); }
  int begin(int64_t kb) override;
  int append(const uint8_t* bytes, uint32_t length) override;
  int repeat(uint32_t from, uint32_t length) override;

  // Makes the calls again into `sink`, up to the first that fails; its error
  // state, or 0.
  int play(MasterSink& sink) const;
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  static const int refused = -1;

 private:
  struct Call {
    int64_t from;  // -1 for bytes appended, -2 for begin (length in KB)
    int64_t length;
  };
  int64_t limit_;
  std::vector<uint8_t> bytes_;
  std::vector<Call> calls_;
};

// The sample of the current instrument converted ahead of the render: the
// conversion's end and its tape.
struct ConvertedSample {
  SampleLoad load;
  SampleTape tape{0};
};

// Loads the current instrument's sample, converts its positions to master-block
// offsets and sets the vibrato step; or sets an error state. With `ahead`, the
// conversion made ahead for this instrument is played into the block instead.
void loadSampleToXms(const ConvertedSample* ahead = nullptr);

// The WAV file of an instrument's sample, and the format its master block has.
std::string samplePath(const InstrumentParams& params);
PcmFormat masterFormat();

}  // namespace Songbake
