/*
 * Holds the state the conversion works from and fills it from the command line and the DFT header.
 * Once finishWords has run, each further check starts only while errorCode is 0, so an early
 * failure is not overwritten by a later one. The header fields are valid only when errorCode ends
 * as 0.
 */
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "spectrum/dft/dftfile.h"
#include "spectrum/exitcleanup/exitcleanup.h"
#include "spectrum/specback/specback.h"
#include "spectrum/store/spectrumstore.h"
#include "spectrum/toolframe/toolframe.h"

namespace Specback {

int errorCode = 0;
ToolCommandLine::Words settings;
int bits = 0;
int channels = 0;
int32_t hz = 0;
int32_t samples = 0;
// Unsigned, so that a stored count beyond the int32_t range still meets the limit check as a large
// number; samples is set only after that check.
uint32_t headerSamples = 0;
int32_t points = 0;
int32_t pointsDiv2 = 0;
int pwr = 0;
int32_t fadeIn = 0;
int32_t fadeOut = 0;

std::string dftPath() { return dos::shortString(settings.dftDirectory + settings.inFileName); }
std::string wavPath() { return dos::shortString(settings.wavDirectory + settings.outFileName); }

namespace {

// The first fault of the header ends the check.
void checkDftHeader() {
  dos::File dft;
  if (dft.open(dftPath(), dos::File::ReadOnly) != 0) {
    errorCode = 8;
    return;
  }
  uint8_t h[DftFile::headerSize] = {};
  size_t got = 0;
  dos::check(dft.read(h, sizeof h, got));
  // A file of exactly the header size also fails, since no spectrum data follows the header.
  const bool tooShort = dft.size() <= DftFile::headerSize;
  dos::check(dft.close());
  if (tooShort) {
    errorCode = 9;
    return;
  }
  errorCode = DftFile::headerFault(h);
  if (errorCode != 0) return;
  const DftFile::DftHeader header = DftFile::decodeHeader(h);
  bits = header.bits;
  channels = header.channels;
  hz = int32_t(header.hz);
  headerSamples = header.samples;
  // The count is taken only when the store can hold it.
  if (headerSamples > SpectrumStore::maxStoreSamples) {
    errorCode = 26;
    return;
  }
  samples = int32_t(headerSamples);
}

}  // namespace

void getOptions(const std::vector<std::string>& words) {
  errorCode = ToolCommandLine::readWords(words, {23, 21, 20, 22}, settings);
  ExitCleanup::quiet = settings.quiet;
  errorCode = ToolCommandLine::finishWords(settings, errorCode);
  if (errorCode == 0) errorCode = ToolCommandLine::deriveNames(settings, "DFT", "WAV");
  if (errorCode == 0) checkDftHeader();
  // This comparison precedes the test-create, so the source file is never the one being
  // test-created.
  if (errorCode == 0 && ToolFrame::sourceIsDestination(dftPath(), wavPath())) errorCode = 27;
  if (errorCode == 0 && !ToolFrame::canCreateResult(wavPath())) errorCode = 14;
}

}  // namespace Specback
