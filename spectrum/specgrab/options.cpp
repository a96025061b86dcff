/*
 * Reads the command line and the WAV header into the shared variables that the conversion uses.
 * The names must be derived before the header can be opened, and the sample count must be known
 * before it can be compared with the store's limit. From finishWords on, a check runs only if no
 * earlier one has failed.
 */
#include <cmath>
#include <cstring>

#include "common/decimal.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "songbake/wavheader.h"
#include "spectrum/exitcleanup/exitcleanup.h"
#include "spectrum/specgrab/specgrab.h"
#include "spectrum/store/spectrumstore.h"
#include "spectrum/toolframe/toolframe.h"

namespace Specgrab {

int errorCode = 0;
// The value used when the command line has no "/R".
int32_t resolution = 2;
long double threshold = 0;
ToolCommandLine::Words settings;
int channels = 0;
int bits = 0;
int32_t hz = 0;
int32_t dataSize = 0;
int32_t samples = 0;
int32_t points = 0;
int32_t pointsDiv2 = 0;
int pwr = 0;

std::string wavPath() { return dos::shortString(settings.wavDirectory + settings.inFileName); }
std::string dftPath() { return dos::shortString(settings.dftDirectory + settings.outFileName); }

namespace {

// "/R": a real, truncated toward zero, that must lie in 0 .. 65535.
int takeResolution(const std::string& value) {
  long double r = 0;
  if (!Decimal::parseReal(value, r)) return 21;
  const long double t = std::trunc(r);
  // Truncation comes before the range test, so -0.5 counts as 0 and 65535.9 as 65535, while 65536
  // gives 21. Testing before the cast keeps the value within int32_t.
  if (t < 0 || t > 65535) return 21;
  resolution = int32_t(t);
  return 0;
}

bool tagAt(const uint8_t* h, int offset, const char* tag) {
  return std::memcmp(h + offset, tag, 4) == 0;
}

// The first fault of the header ends the check.
void checkWavHeader() {
  dos::File wav;
  if (wav.open(wavPath(), dos::File::ReadOnly) != 0) {
    errorCode = 8;
    return;
  }
  uint8_t h[WavHeader::headerSize] = {};
  size_t got = 0;
  dos::check(wav.read(h, sizeof h, got));
  const bool tooShort = wav.size() <= WavHeader::headerSize;
  dos::check(wav.close());
  // The order decides which code is reported. The data tag is accepted only at byte 36, so a file
  // with another chunk in that place ends with 12.
  if (tooShort) errorCode = 9;
  else if (!tagAt(h, 0, "RIFF") || !tagAt(h, 8, "WAVE") || !tagAt(h, 12, "fmt ") || h[20] != 1 ||
           h[21] != 0)
    errorCode = 13;
  else if (!tagAt(h, 36, "data")) errorCode = 12;
  else if ((h[22] != 1 && h[22] != 2) || h[23] != 0) errorCode = 11;
  else {
    channels = h[22];
    hz = int32_t(WavHeader::getU32(h + 24));
    bits = WavHeader::getU16(h + 34);
    if (bits != 8 && bits != 16) errorCode = 10;
    else {
      // A size of 2^31 or more turns negative here and is then caught by the last check as code 4.
      dataSize = int32_t(WavHeader::getU32(h + 40));
      // The division drops an incomplete last sample: 10 bytes of 16-bit stereo give 10 / 4 = 2
      // samples.
      samples = dataSize / ((bits / 8) * channels);
    }
  }
  if (errorCode == 0 && (bits / 8) * channels > dataSize) errorCode = 4;
}

}  // namespace

void getOptions(const std::vector<std::string>& words) {
  const ToolCommandLine::ValueOption resolutionOption{"/R", 20, takeResolution};
  errorCode = ToolCommandLine::readWords(words, {25, 23, 24, 22}, settings, &resolutionOption);
  ExitCleanup::quiet = settings.quiet;
  errorCode = ToolCommandLine::finishWords(settings, errorCode);
  if (errorCode == 0) errorCode = ToolCommandLine::deriveNames(settings, "WAV", "DFT");
  if (errorCode == 0) checkWavHeader();
  if (errorCode == 0 && samples > SpectrumStore::maxStoreSamples) errorCode = 26;
  if (errorCode == 0 && ToolFrame::sourceIsDestination(wavPath(), dftPath())) errorCode = 27;
  if (errorCode == 0 && !ToolFrame::canCreateResult(dftPath())) errorCode = 14;
}

}  // namespace Specgrab
