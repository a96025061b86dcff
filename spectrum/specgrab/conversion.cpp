#include <cstdio>
#include <vector>

#include "common/xmsdriver.h"
#include "platform/dos/program.h"
#include "spectrum/bufferedfile/bufferedfile.h"
#include "spectrum/dft/dftfile.h"
#include "spectrum/exitcleanup/exitcleanup.h"
#include "spectrum/fft/fftkernel.h"
#include "spectrum/specgrab/specgrab.h"
#include "spectrum/store/pointarray.h"
#include "spectrum/store/runclock.h"
#include "spectrum/store/spectrumstore.h"
#include "spectrum/toolframe/toolframe.h"

namespace Specgrab {

namespace {

// The XMS block is held for the run as the store's checks and limits demand;
// the channel is computed in the point array.
SpectrumStore::Store store;
SpectrumStore::PointArray spectrum;
Spectrum::BufferedFile wavFile;
Spectrum::BufferedFile dftFile;

// Every read is checked: a WAV file that ends inside a sample is fatal.
uint8_t readWavByte() {
  uint8_t b = 0;
  if (!wavFile.readByte(b)) dos::fatal(dos::errDiskRead);
  return b;
}

void writeDft(const std::vector<uint8_t>& bytes) {
  dos::check(dftFile.write(bytes.data(), bytes.size()));
}

void message(const char* line) {
  if (!ExitCleanup::quiet) std::printf("%s\n", line);
}

// Puts one channel's samples, divided by N, into the store, padded with zeros
// up to N points.
void readWavChannel(int channel) {
  RunClock::progress("   Specgrab: Reading WAV ");
  RunClock::clockOn();
  const int bytes = bits / 8;
  dos::check(wavFile.seek(44 + bytes * (channel - 1)));
  const long double n = points;
  int32_t i = 0;
  while (i < samples && !wavFile.eof()) {
    long double value;
    if (bits == 8) {
      value = (int(readWavByte()) - 128) / n;
    } else {
      const uint8_t low = readWavByte();
      const uint8_t high = readWavByte();
      value = int16_t(uint16_t(low | (high << 8))) / n;
    }
    spectrum.put(i, value, 0);
    if (channels == 2 && !wavFile.eof())
      for (int b = 0; b < bytes; ++b) readWavByte();
    ++i;
  }
  for (; i < points; ++i) spectrum.put(i, 0, 0);
  RunClock::clockOff();
}

// Transforms the channel and writes its records.
void transformAndWrite() {
  RunClock::progress("   Specgrab: Transforming ");
  RunClock::clockOn();
  FftKernel::fftInPlace(spectrum, pwr, FftKernel::pi10 / pointsDiv2, FftKernel::hostThreads());
  RunClock::clockOff();

  RunClock::progress("   Specgrab: Writing to DFT ");
  RunClock::clockOn();
  DftFile::ChannelWriter writer(bits, threshold, pointsDiv2);
  std::vector<uint8_t> out;
  for (int32_t k = 1; k <= pointsDiv2; ++k) {
    long double re, im;
    spectrum.get(FftKernel::bitrev(k, pwr), re, im);
    writer.bin(k, re, -im, out);
    if (out.size() >= 4096) {
      writeDft(out);
      out.clear();
    }
  }
  writer.finish(out);
  writeDft(out);
  RunClock::clockOff();
}

bool passFailed() { return XmsDriver::xmsResult != 1 || store.transferFailed(); }

// The DFT file replaces the previous one only when the run is complete; after
// an error the previous one stays.
void closeFiles() {
  dos::check(wavFile.close());
  if (errorCode == 0) dos::check(dftFile.commit());
  else dftFile.close();
}

}  // namespace

void doIt() {
  const DftFile::TransformSize size = DftFile::transformSize(samples);
  pwr = size.pwr;
  points = int32_t(size.points);
  pointsDiv2 = int32_t(size.pointsDiv2);
  errorCode = ToolFrame::checkFreeSpace(dftPath(), int64_t(points) + 1037);
  if (errorCode == 0) errorCode = SpectrumStore::xmsShortage(points);
  if (errorCode != 0) return;

  dos::check(wavFile.open(wavPath(), dos::File::ReadOnly));
  dos::check(dftFile.createResult(dftPath()));
  const auto header = DftFile::encodeHeader(
      {uint8_t(bits), uint8_t(channels), uint32_t(hz), uint32_t(samples)});
  threshold = bits == 8 ? resolution * 255.0L / 65535 : resolution * 65535.0L / 65535;
  if (!ExitCleanup::quiet) std::printf("\n");
  RunClock::progress("   Specgrab: Writing DFT header ");
  RunClock::clockOn();
  writeDft(std::vector<uint8_t>(header.begin(), header.end()));
  RunClock::clockOff();

  if (!store.allocSpectrum(points)) {
    errorCode = 15;
    closeFiles();
    return;
  }
  spectrum.assign(points);
  if (channels == 2) message("   Specgrab: Left channel...");
  readWavChannel(1);
  transformAndWrite();
  if (passFailed()) errorCode = 19;
  if (channels == 2 && errorCode == 0) {
    message("   Specgrab: Right channel...");
    readWavChannel(2);
    transformAndWrite();
    if (passFailed()) errorCode = 19;
  }
  store.freeSpectrum();
  closeFiles();
}

}  // namespace Specgrab
