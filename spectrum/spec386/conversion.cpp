#include <cstdio>
#include <new>

#include "songbake/wavheader.h"
#include "spectrum/dft/dftfile.h"
#include "spectrum/spec386/spec386.h"
#include "spectrum/toolframe/toolframe.h"

namespace Spec386 {

Spectrum::BufferedFile inFile;
Spectrum::BufferedFile outFile;

bool outWriteFailed() {
  if (outFile.error() != 0 && errorCode == 0) errorCode = 24;
  return outFile.error() != 0;
}

namespace {

// Reserves the array of N points; false when it cannot be had.
bool reserveSpectrum(std::vector<float>& spectrum) {
  if (headerSamples > maxPoints) return false;
  try {
    spectrum.assign(size_t(2 * points), 0.0f);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The computed data size, the pad byte of an odd size and the size fields.
void completeWav() {
  const uint32_t dataSize = uint32_t(samples) * uint32_t(channels) * uint32_t(bits / 8);
  if (dataSize % 2) {
    outFile.seek(outFile.size());
    const uint8_t pad = bits == 8 ? 128 : 0;
    outFile.write(&pad, 1);
  }
  uint8_t field[4];
  outFile.seek(40);
  WavHeader::putU32(field, dataSize);
  outFile.write(field, 4);
  outFile.seek(4);
  WavHeader::putU32(field, dataSize + 36);
  outFile.write(field, 4);
}

}  // namespace

void doIt() {
  std::vector<float> spectrum;
  if (!reserveSpectrum(spectrum)) {
    errorCode = 26;
    return;
  }
  errorCode = ToolFrame::checkFreeSpace(wavPath(), points + 1068);
  if (errorCode != 0) return;
  if (outFile.createResult(wavPath()) != 0) {
    errorCode = 14;
    return;
  }
  if (inFile.open(dftPath(), dos::File::ReadOnly) != 0) {
    errorCode = 13;
    outFile.close();
    return;
  }
  const auto header = WavHeader::encode(channels, uint32_t(hz), bits, 0);
  if (!settings.quiet) std::printf("\n");
  progress("   Spec386: Writing WAV header ");
  clockOn();
  outFile.write(header.data(), header.size());
  clockOff();
  outWriteFailed();
  if (channels == 2 && !settings.quiet) std::printf("   Spec386: Left channel...\n");
  inFile.seek(DftFile::headerSize);
  if (errorCode == 0) channelPass(1, spectrum);
  if (channels == 2 && errorCode == 0) {
    if (!settings.quiet) std::printf("   Spec386: Right channel...\n");
    outFile.seek(44 + bits / 8);
    channelPass(2, spectrum);
  }
  inFile.close();
  if (outFile.error() == 0) completeWav();
  // The WAV file replaces the previous one only when the run is complete; after
  // an error the previous one stays.
  if (errorCode == 0) outFile.commit();
  else outFile.close();
  outWriteFailed();
}

}  // namespace Spec386
