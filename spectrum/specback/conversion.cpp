#include <cmath>
#include <cstdio>

#include "common/xmsdriver.h"
#include "platform/dos/program.h"
#include "songbake/wavheader.h"
#include "spectrum/bufferedfile/bufferedfile.h"
#include "spectrum/dft/dftfile.h"
#include "spectrum/exitcleanup/exitcleanup.h"
#include "spectrum/fft/fftkernel.h"
#include "spectrum/specback/specback.h"
#include "spectrum/store/pointarray.h"
#include "spectrum/store/runclock.h"
#include "spectrum/store/spectrumstore.h"
#include "spectrum/toolframe/toolframe.h"

namespace Specback {

namespace {

// The XMS block is held for the run as the store's checks and limits demand;
// the channel is computed in the point array.
SpectrumStore::Store store;
SpectrumStore::PointArray spectrum;
Spectrum::BufferedFile dftFile;
Spectrum::BufferedFile wavFile;

// Every write is checked: the first one that fails ends the writing, and is
// error 24 unless an earlier failure was set.
bool wavWriteFailed() {
  if (wavFile.error() != 0 && errorCode == 0) errorCode = 24;
  return wavFile.error() != 0;
}

void message(const char* line) {
  if (!ExitCleanup::quiet) std::printf("%s\n", line);
}

// Fills bins 1 .. N/2 from the channel's records by straight lines between
// them, then mirrors the upper half. A file that ends inside the section is
// error 9; a distance of 0 or one past bin N/2 is error 25.
void getSpectrum() {
  RunClock::progress("   Specback: Reading & expanding DFT ");
  RunClock::clockOn();
  spectrum.put(0, 0, 0);
  int32_t pos = 0;
  long double prevRe = 0, prevIm = 0;
  while (pos != pointsDiv2) {
    DftFile::Record record;
    if (!DftFile::readRecord(dftFile, bits, record)) {
      errorCode = 9;
      break;
    }
    if (record.distance == 0 || record.distance > uint64_t(pointsDiv2 - pos)) {
      errorCode = 25;
      break;
    }
    const int32_t d = int32_t(record.distance);
    const long double stepRe = (record.re - prevRe) / d;
    const long double stepIm = (record.im - prevIm) / d;
    for (int32_t j = 1; j <= d; ++j)
      spectrum.put(pos + j, prevRe + stepRe * (long double)j, prevIm + stepIm * (long double)j);
    pos += d;
    spectrum.get(pos, prevRe, prevIm);
  }
  if (errorCode == 0) {
    for (int32_t k = pointsDiv2 + 1; k < points; ++k) {
      long double re, im;
      spectrum.get(points - k, re, im);
      spectrum.put(k, re, -im);
    }
  }
  RunClock::clockOff();
}

// One sample in the file's width: clipped, else rounded, halves to even (rint
// rounds as nearbyint does, without keeping the inexact flag, which nothing reads).
void encodeSample(long double x, uint8_t out[2]) {
  if (bits == 8) {
    out[0] = x > 127.0L ? 255 : x < -128.0L ? 0 : uint8_t(int(std::rint(x)) + 128);
  } else {
    const int16_t v = x < -32768.0L  ? int16_t(-32768)
                      : x > 32767.0L ? int16_t(32767)
                                     : int16_t(std::rint(x));
    WavHeader::putU16(out, uint16_t(v));
  }
}

// Transforms the channel and writes its samples into their slots.
void transformAndWrite(int channel) {
  RunClock::progress("   Specback: Transforming ");
  RunClock::clockOn();
  fadeIn = fadeLength(samples);
  fadeOut = samples - fadeIn;
  FftKernel::fftInPlace(spectrum, pwr, FftKernel::pi10 / pointsDiv2, FftKernel::hostThreads());
  RunClock::clockOff();

  RunClock::progress("   Specback: Writing to WAV ");
  RunClock::clockOn();
  const size_t bytes = size_t(bits / 8);
  for (int32_t n = 0; n < samples && wavFile.error() == 0; ++n) {
    long double x = spectrum.re(FftKernel::bitrev(n, pwr));
    if (n < fadeIn) {
      const long double r = (long double)n / fadeIn;
      x = x * (r * r);
    } else if (n > fadeOut) {
      const long double r = (long double)(samples - n) / fadeIn;
      x = x * (r * r);
    }
    uint8_t sample[2];
    encodeSample(x, sample);
    wavFile.write(sample, bytes);
    if (channels == 2 && channel == 1) {
      wavFile.write(sample, bytes);
    } else if (channels == 2 && !wavFile.eof()) {
      uint8_t skipped[2];
      size_t got = 0;
      wavFile.read(skipped, bytes, got);
    }
  }
  RunClock::clockOff();
  wavWriteFailed();
}

bool passFailed() { return XmsDriver::xmsResult != 1 || store.transferFailed(); }

// One channel: its spectrum, the transform and its samples.
void channelPass(int channel) {
  getSpectrum();
  if (errorCode != 0) return;
  transformAndWrite(channel);
  if (errorCode == 0 && passFailed()) errorCode = 19;
}

// The pad byte of an odd data size, then the two size fields.
void completeWav() {
  uint8_t field[4];
  const int64_t dataSize = wavFile.size() - 44;
  if (dataSize % 2) {
    wavFile.seek(wavFile.size());
    const uint8_t pad = 128;
    wavFile.write(&pad, 1);
  }
  wavFile.seek(40);
  WavHeader::putU32(field, uint32_t(dataSize));
  wavFile.write(field, 4);
  wavFile.seek(4);
  WavHeader::putU32(field, uint32_t(dataSize + 36));
  wavFile.write(field, 4);
}

// The WAV file replaces the previous one only when the run is complete; after
// an error the previous one stays.
void closeWav() {
  if (errorCode == 0) wavFile.commit();
  else wavFile.close();
  wavWriteFailed();
}

}  // namespace

int32_t fadeLength(int32_t count) {
  const int64_t a = count < 0 ? -int64_t(count) : count;
  int64_t q = a / 500;
  const int64_t twiceRest = 2 * (a % 500);
  if (twiceRest > 500 || (twiceRest == 500 && q % 2 == 1)) ++q;
  return int32_t(count < 0 ? -q : q);
}

void doIt() {
  const DftFile::TransformSize size = DftFile::transformSize(samples);
  pwr = size.pwr;
  points = int32_t(size.points);
  pointsDiv2 = int32_t(size.pointsDiv2);
  errorCode = ToolFrame::checkFreeSpace(wavPath(), int64_t(points) + 1068);
  if (errorCode == 0) errorCode = SpectrumStore::xmsShortage(points);
  if (errorCode != 0) return;

  dos::check(dftFile.open(dftPath(), dos::File::ReadOnly));
  dos::check(wavFile.createResult(wavPath()));
  const auto header = WavHeader::encode(channels, uint32_t(hz), bits, 0);
  if (!ExitCleanup::quiet) std::printf("\n");
  RunClock::progress("   Specback: Writing WAV header ");
  RunClock::clockOn();
  wavFile.write(header.data(), header.size());
  RunClock::clockOff();
  if (wavWriteFailed()) {
    closeWav();
    return;
  }
  if (!store.allocSpectrum(points)) {
    if (errorCode == 0) errorCode = 15;
    closeWav();
    return;
  }
  spectrum.assign(points);
  if (channels == 2) message("   Specback: Left channel...");
  dos::check(dftFile.seek(DftFile::headerSize));
  channelPass(1);
  if (channels == 2 && errorCode == 0) {
    message("   Specback: Right channel...");
    wavFile.seek(44 + bits / 8);
    channelPass(2);
  }
  store.freeSpectrum();
  dos::check(dftFile.close());
  if (wavFile.error() == 0) completeWav();
  closeWav();
}

}  // namespace Specback
