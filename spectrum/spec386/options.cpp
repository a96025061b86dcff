/*
 * Turns the command line into the settings and counts that the conversion works from, all kept in
 * namespace variables. getOptions reads the words, completes the file names, checks the DFT header
 * and the two paths, then derives the transform size and fade limits. The first failure stays in
 * errorCode and makes the later steps do nothing.
 */
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "spectrum/dft/dftfile.h"
#include "spectrum/spec386/spec386.h"
#include "spectrum/toolframe/toolframe.h"

namespace Spec386 {

int errorCode = 0;
ToolCommandLine::Words settings;
int32_t bits = 0;
int32_t channels = 0;
int32_t hz = 0;
int32_t samples = 0;
uint32_t headerSamples = 0;
int32_t samplesMinusOne = 0;
int32_t fadeIn = 0;
int32_t fadeOut = 0;
int64_t points = 0;
int pwr = 0;
int64_t pointsDiv2 = 0;
float v = 0;

std::string dftPath() { return dos::shortString(settings.dftDirectory + settings.inFileName); }
std::string wavPath() { return dos::shortString(settings.wavDirectory + settings.outFileName); }

std::vector<std::string> splitAtBlanks(const std::vector<std::string>& params) {
  std::vector<std::string> words;
  for (const std::string& p : params) {
    size_t start = 0;
    // Neighbouring blanks yield empty words: "a", two blanks and "b" give "a", "" and "b". An
    // empty parameter gives one empty word.
    for (;;) {
      const size_t blank = p.find(' ', start);
      words.push_back(p.substr(start, blank == std::string::npos ? std::string::npos
                                                                  : blank - start));
      if (blank == std::string::npos) break;
      start = blank + 1;
    }
  }
  return words;
}

namespace {

std::string lastElement(const std::string& name) {
  const size_t slash = name.rfind('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The header check; the first fault ends it.
void checkDftHeader() {
  dos::File dft;
  if (dft.open(dftPath(), dos::File::ReadOnly) != 0) {
    errorCode = 8;
    return;
  }
  uint8_t h[DftFile::headerSize] = {};
  size_t got = 0;
  if (dft.read(h, sizeof h, got) != 0 || got < sizeof h) {
    errorCode = 9;
  } else {
    // The fields are stored even when the header has a fault; errorCode then keeps deriveCounts
    // from using them.
    errorCode = DftFile::headerFault(h);
    const DftFile::DftHeader header = DftFile::decodeHeader(h);
    bits = header.bits;
    channels = header.channels;
    hz = int32_t(header.hz);
    headerSamples = header.samples;
  }
  dft.close();
}

// The counts that follow from the sample count, for a count the array can
// hold; a larger one leaves them at their start and is refused when the array
// is reserved.
void deriveCounts() {
  // The unsigned count is tested before it is narrowed to int32_t, so a huge one cannot turn
  // negative.
  if (errorCode != 0 || headerSamples > maxPoints) return;
  samples = int32_t(headerSamples);
  samplesMinusOne = samples - 1;
  fadeIn = samples / 500;
  // Under 500 samples the division gives 0, but writeSamples divides by fadeIn. For 44100 samples
  // fadeIn is 88 and fadeOut 44012.
  if (fadeIn <= 0) fadeIn = 1;
  fadeOut = samples - fadeIn;
  const DftFile::TransformSize size = DftFile::transformSize(samples);
  pwr = size.pwr;
  points = size.points;
  pointsDiv2 = size.pointsDiv2;
  v = float(3.141592653589793L / pointsDiv2);
}

}  // namespace

std::string getFileName(const std::string& name) {
  const std::string last = lastElement(name);
  // The first dot ends the name while getExtension looks for the last: "SONG.A.DFT" has the name
  // "SONG" and the extension "DFT".
  return last.substr(0, last.find('.'));
}

std::string getExtension(const std::string& name) {
  const std::string last = lastElement(name);
  const size_t dot = last.rfind('.');
  return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

void getOptions(const std::vector<std::string>& params) {
  errorCode = ToolCommandLine::readWords(splitAtBlanks(params), {23, 21, 20, 22}, settings);
  errorCode = ToolCommandLine::finishWords(settings, errorCode);
  if (errorCode != 0) return;
  // Without an output name, input "IN\SONG.DFT" gives "SONG", which then becomes "SONG.WAV"; the
  // input's directory is dropped.
  if (settings.outFileName.empty()) settings.outFileName = getFileName(settings.inFileName);
  if (getExtension(settings.outFileName).empty())
    settings.outFileName = dos::shortString(settings.outFileName + ".WAV");
  if (getExtension(settings.inFileName).empty())
    settings.inFileName = dos::shortString(settings.inFileName + ".DFT");
  // The extensions must be in place by now, since dftPath and wavPath build the paths for these
  // checks from the finished names.
  checkDftHeader();
  if (errorCode == 0 && ToolFrame::sourceIsDestination(dftPath(), wavPath())) errorCode = 27;
  if (errorCode == 0 && !ToolFrame::canCreateResult(wavPath())) errorCode = 14;
  deriveCounts();
}

}  // namespace Spec386
