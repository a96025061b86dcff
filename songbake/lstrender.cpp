#include "songbake/lstrender.h"

#include "common/decimal.h"
#include "platform/dos/file.h"
#include "songbake/outputfile.h"
#include "songbake/progress.h"
#include "songbake/songbake.h"

namespace Songbake {

namespace {

dos::TextReader lst;
int lineNo = 0;

bool readLstLine(std::string& line) {
  bool got = lst.readLine(line);
  line = dos::shortString(line);
  if (got) ++lineNo;
  return got;
}

int countLines() {
  int n = 0;
  std::string line;
  while (lst.readLine(line)) ++n;
  lst.reset();
  return n;
}

// Creates the output file with its header and the song's length in silence.
void createSilentSong(uint32_t durationMs) {
  const std::string path = settings.songDir + settings.dstName;
  {
    dos::File probe;
    if (probe.create(path) != dos::errNone) {
      errorCode = 11;
      return;
    }
  }
  if (!createOutputFile(path)) {
    errorCode = 11;
    return;
  }
  writeWavHeader();
  if (errorCode == 0) appendSilence(durationMs);
  if (errorCode == 0) writeWavHeader();
}

}  // namespace

void renderLstFile() {
  if (errorCode) return;
  if (lst.open(settings.lstDir + settings.srcName) != dos::errNone) {
    errorCode = 8;
    return;
  }
  if (lst.eof()) {
    errorCode = 9;
    return;
  }
  progress.totalLines = countLines();
  lineNo = 0;
  std::string line;
  readLstLine(line);
  printLine(lineNo, line);
  int32_t duration = 0;
  if (!Decimal::parseInteger(line, 32, duration) || duration < 0) {
    errorCode = 10;
    return;
  }
  createSilentSong(uint32_t(duration));
  if (errorCode) return;
  writeWavHeader();
  closeOutputFile();
  lst.close();
}

}  // namespace Songbake
