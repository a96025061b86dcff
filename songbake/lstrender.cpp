#include "songbake/lstrender.h"

#include "common/decimal.h"
#include "platform/dos/file.h"
#include "songbake/instrumentline.h"
#include "songbake/noteblock.h"
#include "songbake/noteevents.h"
#include "songbake/outputfile.h"
#include "songbake/progress.h"
#include "songbake/sampleloader.h"
#include "songbake/songbake.h"
#include "songbake/xmsblocks.h"

namespace Songbake {

namespace {

dos::TextReader lst;
int lineNo = 0;

enum class LineKind { plain, instrument, inBlock };

// Reads the next line and prints its progress line; false at the end of the
// file, when nothing was read.
bool readLstLine(std::string& line, LineKind kind) {
  bool got = lst.readLine(line);
  line = dos::shortString(line);
  if (!got) return false;
  ++lineNo;
  if (kind == LineKind::plain) {
    printLine(lineNo, line);
  } else if (kind == LineKind::instrument) {
    size_t pos = 1;
    progress.instrumentField = nextToken(line, pos);
    printInstrumentLine(lineNo, progress.instrumentField);
  } else {
    printBlockLine(lineNo, line);
  }
  return true;
}

// Reads a line that must not be the last one of the file; error 9 when it is.
bool readInnerLine(std::string& line, LineKind kind) {
  readLstLine(line, kind);
  if (lst.eof()) {
    errorCode = 9;
    return false;
  }
  return true;
}

int countLines() {
  int n = 0;
  std::string line;
  while (lst.readLine(line)) ++n;
  lst.reset();
  return n;
}

// Creates the output file with its header and the song's length in silence.
// It is written beside its target until the render is complete.
void createSilentSong(uint32_t durationMs) {
  if (!createOutputFile(settings.songDir + settings.dstName)) {
    errorCode = 11;
    return;
  }
  writeWavHeader();
  if (errorCode == 0) appendSilence(durationMs);
  if (errorCode == 0) writeWavHeader();
}

// One key group from its "[" line up to its "]" line.
void renderKeyGroup(const std::string& openLine) {
  if (openLine.empty() || openLine[0] != '[') {
    errorCode = 15;
    return;
  }
  std::string line;
  if (!readInnerLine(line, LineKind::inBlock)) return;
  int32_t key = 0;
  if (!Decimal::parseInteger(line, 16, key) || key < -127 || key > 255) {
    errorCode = 16;
    return;
  }
  buildNoteBlock(int16_t(key));
  if (errorCode) return;
  resetNoteState();
  for (;;) {
    if (!readInnerLine(line, LineKind::inBlock)) return;
    if (!line.empty() && line[0] == ']') return;
    handleEventLine(line);
    if (errorCode) return;
  }
}

// One instrument block from its "{" line up to its "}" line.
void renderInstrumentBlock() {
  std::string line;
  if (!readInnerLine(line, LineKind::plain)) return;
  if (line.empty() || line[0] != '{') {
    errorCode = 14;
    return;
  }
  if (!readInnerLine(line, LineKind::instrument)) return;
  parseInstrumentLine(line);
  if (errorCode) return;
  loadSampleToXms();
  if (errorCode) return;
  readLstLine(line, LineKind::inBlock);
  for (;;) {
    if (lst.eof()) {
      errorCode = 9;
      return;
    }
    renderKeyGroup(line);
    if (errorCode) return;
    readLstLine(line, LineKind::inBlock);
    if (!line.empty() && line[0] == '}') return;
  }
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
  readLstLine(line, LineKind::plain);
  int32_t duration = 0;
  if (!Decimal::parseInteger(line, 32, duration) || duration < 0) {
    errorCode = 10;
    return;
  }
  createSilentSong(uint32_t(duration));
  if (errorCode) return;
  while (!lst.eof() && errorCode == 0) renderInstrumentBlock();
  if (errorCode) return;
  if (!freeMasterBlock()) {
    errorCode = 45;
    return;
  }
  if (!freeNoteBlock()) {
    errorCode = 48;
    return;
  }
  writeWavHeader();
  if (errorCode) return;
  commitOutputFile();
  lst.close();
}

}  // namespace Songbake
