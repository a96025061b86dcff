#include "songbake/lstrender.h"

#include <optional>

#include "common/decimal.h"
#include "platform/dos/file.h"
#include "songbake/instrumentline.h"
#include "songbake/noteblock.h"
#include "songbake/noteevents.h"
#include "songbake/outputfile.h"
#include "songbake/progress.h"
#include "songbake/sampleloader.h"
#include "songbake/songbake.h"
#include "songbake/workerpool.h"
#include "songbake/xmsblocks.h"

namespace Songbake {

namespace {

dos::TextReader lst;
int lineNo = 0;

// A line as the render reads it: at most 255 characters.
bool readShortLine(dos::TextReader& reader, std::string& line) {
  const bool got = reader.readLine(line);
  line = dos::shortString(line);
  return got;
}

bool opensGroup(const std::string& line) { return !line.empty() && line[0] == '['; }
bool closesGroup(const std::string& line) { return !line.empty() && line[0] == ']'; }
bool closesBlock(const std::string& line) { return !line.empty() && line[0] == '}'; }

// A key line: an integer from -127 to 255.
bool parseKeyLine(const std::string& line, int16_t& key) {
  int32_t k = 0;
  if (!Decimal::parseInteger(line, 16, k) || k < -127 || k > 255) return false;
  key = int16_t(k);
  return true;
}

// Reads the LST file ahead of the render for the keys of its key groups and
// the instrument lines of its blocks, as the render will read them; it stops
// where the render would end with an error or the file ends.
class KeyScan : public LstOutlook {
 public:
  bool open(const std::string& path) { return reader_.open(path) == dos::errNone; }

  void startBlock(int n) override { startAt(n, State::inBlock); }
  void startBefore(int n) override { startAt(n, State::betweenBlocks); }

  bool next(Upcoming& upcoming) override {
    if (state_ == State::betweenBlocks) return openBlock(upcoming);
    if (state_ != State::inBlock) return false;
    std::string line;
    if (pendingOpen_) {
      line = *pendingOpen_;
      pendingOpen_.reset();
    } else if (!readInner(line)) {
      return stop();
    }
    int16_t key = 0;
    if (!opensGroup(line) || !readInner(line) || !parseKeyLine(line, key)) return stop();
    upcoming = Upcoming();
    upcoming.key = key;
    // The events up to "]"; then the block closes, or the next group opens.
    do {
      if (!readInner(line)) return stop(true);
    } while (!closesGroup(line));
    read(line);
    if (reader_.eof() && !closesBlock(line)) return stop(true);
    if (closesBlock(line)) {
      state_ = State::betweenBlocks;
    } else {
      pendingOpen_ = line;
    }
    return true;
  }

 private:
  enum class State { inBlock, betweenBlocks, ended };

  // Goes on from line n, where the render stands.
  void startAt(int n, State state) {
    if (line_ > n) {
      reader_.reset();
      line_ = 0;
    }
    std::string skipped;
    while (line_ < n && read(skipped)) {
    }
    pendingOpen_.reset();
    state_ = line_ == n ? state : State::ended;
  }

  // After a block's "}": the "{" line and the instrument line of the next.
  bool openBlock(Upcoming& upcoming) {
    std::string line;
    if (reader_.eof() || !readInner(line) || line.empty() || line[0] != '{' || !readInner(line))
      return stop();
    upcoming = Upcoming();
    upcoming.opensBlock = true;
    upcoming.line = line_;
    upcoming.instrumentLine = line;
    state_ = State::inBlock;
    return true;
  }

  bool read(std::string& line) {
    if (!readShortLine(reader_, line)) return false;
    ++line_;
    return true;
  }
  // A line that must not be the last one of the file.
  bool readInner(std::string& line) { return read(line) && !reader_.eof(); }
  bool stop(bool result = false) {
    state_ = State::ended;
    return result;
  }

  dos::TextReader reader_;
  int line_ = 0;
  State state_ = State::ended;
  std::optional<std::string> pendingOpen_;
};

enum class LineKind { plain, instrument, inBlock };

// Reads the next line and prints its progress line; false at the end of the
// file, when nothing was read.
bool readLstLine(std::string& line, LineKind kind) {
  if (!readShortLine(lst, line)) return false;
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
  if (!opensGroup(openLine)) {
    errorCode = 15;
    return;
  }
  std::string line;
  if (!readInnerLine(line, LineKind::inBlock)) return;
  int16_t key = 0;
  if (!parseKeyLine(line, key)) {
    errorCode = 16;
    return;
  }
  buildNoteBlock(key);
  if (errorCode) return;
  resetNoteState();
  for (;;) {
    if (!readInnerLine(line, LineKind::inBlock)) return;
    if (closesGroup(line)) return;
    handleEventLine(line);
    if (errorCode) return;
  }
}

// One instrument block from its "{" line up to its "}" line; its sample and
// its key groups' note blocks are made ahead where `ahead` can.
void renderInstrumentBlock(BuildAhead& ahead) {
  std::string line;
  if (!readInnerLine(line, LineKind::plain)) return;
  if (line.empty() || line[0] != '{') {
    errorCode = 14;
    return;
  }
  if (!readInnerLine(line, LineKind::instrument)) return;
  parseInstrumentLine(line);
  if (errorCode) return;
  std::shared_ptr<const ConvertedSample> converted = ahead.takeSample(lineNo, line);
  loadSampleToXms(converted.get());
  if (errorCode) return;
  ahead.startInstrument(lineNo, std::move(converted));
  readLstLine(line, LineKind::inBlock);
  for (;;) {
    if (lst.eof()) {
      errorCode = 9;
      return;
    }
    renderKeyGroup(line);
    if (errorCode) return;
    readLstLine(line, LineKind::inBlock);
    if (closesBlock(line)) return;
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
  {
    const int threads = renderThreads();
    KeyScan scan;
    const bool scanning = threads > 1 && scan.open(settings.lstDir + settings.srcName);
    BuildAhead ahead(threads, scanning ? &scan : nullptr);
    ahead.startFile(lineNo);
    createSilentSong(uint32_t(duration));
    if (errorCode) return;
    while (!lst.eof() && errorCode == 0) renderInstrumentBlock(ahead);
  }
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
