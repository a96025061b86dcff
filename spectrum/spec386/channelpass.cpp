#include <cmath>

#include "songbake/wavheader.h"
#include "spectrum/dft/dftfile.h"
#include "spectrum/fft/fftkernel.h"
#include "spectrum/spec386/spec386.h"

namespace Spec386 {

namespace {

// The array as the transform sees it.
struct FloatPoints {
  float* a;
  void get(int32_t i, float& re, float& im) {
    re = a[2 * i];
    im = a[2 * i + 1];
  }
  void put(int32_t i, float re, float im) {
    a[2 * i] = re;
    a[2 * i + 1] = im;
  }
};

// Fills bins 1 .. N/2 from the records, straight lines between them, and
// mirrors the upper half. A distance of 0 stores its value at the current bin
// and does not advance. A file that ends inside the section is error 9, a
// record past bin N/2 error 25.
void getSpectrum(std::vector<float>& spectrum) {
  progress("   Spec386: Reading & expanding DFT ");
  clockOn();
  float* a = spectrum.data();
  a[0] = a[1] = 0;
  int64_t pos = 0;
  do {
    DftFile::Record record;
    if (!DftFile::readRecord(inFile, bits, record)) {
      errorCode = 9;
      break;
    }
    if (record.distance > uint64_t(pointsDiv2 - pos)) {
      errorCode = 25;
      break;
    }
    const int32_t d = int32_t(record.distance);
    const int64_t k = pos + d;
    a[2 * k] = float(record.re);
    a[2 * k + 1] = float(record.im);
    if (d > 0) {
      const float stepRe = (a[2 * k] - a[2 * pos]) / float(d);
      const float stepIm = (a[2 * k + 1] - a[2 * pos + 1]) / float(d);
      for (int32_t m = 1; m < d; ++m) {
        a[2 * (pos + m)] = a[2 * pos] + float(m) * stepRe;
        a[2 * (pos + m) + 1] = a[2 * pos + 1] + float(m) * stepIm;
      }
    }
    pos = k;
  } while (pos < pointsDiv2);
  if (errorCode == 0) {
    for (int64_t k = pointsDiv2 + 1; k < points; ++k) {
      a[2 * k] = a[2 * (points - k)];
      a[2 * k + 1] = -a[2 * (points - k) + 1];
    }
  }
  clockOff();
}

// One sample in the file's width: clipped, else truncated toward zero.
void encodeSample(float x, uint8_t out[2]) {
  if (bits == 8) {
    out[0] = x > 127 ? 255 : x < -128 ? 0 : uint8_t(std::trunc(x + 128));
  } else {
    const int16_t s = x > 32767    ? int16_t(32767)
                      : x < -32768 ? int16_t(-32768)
                                   : int16_t(std::trunc(x));
    WavHeader::putU16(out, uint16_t(s));
  }
}

void writeSamples(int channel, const std::vector<float>& spectrum) {
  progress("   Spec386: Writing to WAV ");
  clockOn();
  const size_t bytes = size_t(bits / 8);
  for (int32_t n = 0; n < samples && outFile.error() == 0; ++n) {
    float x = spectrum[2 * size_t(FftKernel::bitrev(n, pwr))];
    if (n < fadeIn) {
      const double r = double(n) / fadeIn;
      x = float(x * (r * r));
    } else if (n > fadeOut) {
      const double r = double(samples - n) / fadeIn;
      x = float(x * (r * r));
    }
    uint8_t sample[2];
    encodeSample(x, sample);
    outFile.write(sample, bytes);
    if (channels == 2 && channel == 1) outFile.write(sample, bytes);  // the right slot's placeholder
    else if (channels == 2) outFile.seek(outFile.position() + int64_t(bytes));
  }
  clockOff();
  outWriteFailed();
}

}  // namespace

void channelPass(int channel, std::vector<float>& spectrum) {
  getSpectrum(spectrum);
  if (errorCode != 0) return;
  progress("   Spec386: Transforming ");
  clockOn();
  FloatPoints access{spectrum.data()};
  FftKernel::fftInPlace(access, pwr, v);
  clockOff();
  writeSamples(channel, spectrum);
}

}  // namespace Spec386
