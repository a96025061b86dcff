/*
 * Formats the converted song as text lines: the duration, then a braced block for each instrument
 * with its parameter line and a bracketed group for each key that has events. The lines collect in
 * one buffer, which goes to a result file in large pieces. That file takes the target's place only
 * at the final commit, so the order of last flush and commit matters.
 */
#include "scorecut/lstwriter.h"

#include <charconv>

#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "platform/dos/resultfile.h"
#include "scorecut/scorecut.h"

namespace Scorecut {

namespace {

const int cannotOpenLst = 41;

const char* codeWord(EventCode code) {
  switch (code) {
    case ON: return "ON";
    case OFF: return "OFF";
    case PRS: return "PRS";
    case MOD: return "MOD";
    case VOL: return "VOL";
    case PAN: return "PAN";
    case EXP: return "EXP";
    case BND: return "BND";
  }
  return "";
}

void appendNumber(std::string& s, int64_t v) {
  // The longest 64-bit value, the lowest negative one, takes 20 characters, so the conversion
  // cannot run out of room and its error result needs no test.
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, v);
  s.append(digits, r.ptr);
}

void appendInstrumentLine(std::string& s, const SampleParams& p) {
  s += p.sampleName;
  s += ' ';
  // The order here is the order of the fields in the file. The casts give members of different
  // widths one common type, which the braced list needs.
  for (long v : {long(p.baseKey), long(p.baseVolume), long(p.basePanpot), long(p.velocitySens),
                 long(p.pressureSens), long(p.expressionSens), long(p.releaseSens),
                 long(p.bendRange), long(p.modSens), long(p.modRate), long(p.attackFactor),
                 long(p.decayFactor), long(p.sustainFactor), long(p.releaseFactor),
                 long(p.attackEnd), long(p.decayEnd), long(p.sustainEnd), long(p.releaseEnd),
                 long(p.loopStart), long(p.loopEnd)}) {
    appendNumber(s, v);
    s += ' ';
  }
}

void appendEventLine(std::string& s, const LstEvent& e) {
  appendNumber(s, e.time);
  s += ' ';
  s += codeWord(e.code);
  s += ' ';
  appendNumber(s, e.data);
}

// Formats the lines straight into one buffer and hands it to the file in
// large pieces.
class LstOutput {
 public:
  // The extra 4096 bytes take the line that crosses the limit: flushing happens only at a line's
  // end, so the buffer can grow past flushSize before it is emptied. The file is held by reference
  // and must outlive this object.
  explicit LstOutput(dos::File& file) : file_(file) { buffer_.reserve(flushSize + 4096); }
  // The line being formatted.
  std::string& text() { return buffer_; }
  void endLine() {
    buffer_ += "\r\n";
    if (buffer_.size() >= flushSize) flush();
  }
  void line(const char* text) {
    buffer_ += text;
    endLine();
  }
  void number(int64_t v) {
    appendNumber(buffer_, v);
    endLine();
  }
  void flush() {
    size_t put = 0;
    dos::check(file_.write(buffer_.data(), buffer_.size(), put));
    // A write that reports no error but takes fewer bytes than it was given is treated as a full
    // disk and ends the program.
    if (put != buffer_.size()) dos::fatal(dos::errDiskFull);
    buffer_.clear();
  }

 private:
  static constexpr size_t flushSize = 1 << 20;
  dos::File& file_;
  std::string buffer_;
};

}  // namespace

std::string instrumentLine(const SampleParams& p) {
  std::string s;
  appendInstrumentLine(s, p);
  return s;
}

std::string eventLine(const LstEvent& e) {
  std::string s;
  appendEventLine(s, e);
  return s;
}

void writeLstFile(const Song& song) {
  // After an error in an earlier stage the song may be incomplete, so no file is even created.
  if (errorCode != 0) return;
  // Written beside the target and moved over it when complete: a failed or
  // killed run leaves the previous list as it was.
  dos::ResultFile file;
  if (file.create(settings.lstDir + settings.dstName) != dos::errNone) {
    errorCode = cannotOpenLst;
    return;
  }
  LstOutput out(file.file());
  out.number(song.songDuration);
  for (const InstrumentNode& node : song.instrumentList) {
    out.line("{");
    appendInstrumentLine(out.text(), node.params);
    out.endLine();
    for (const auto& [key, events] : node.keyGroups) {
      // A key without events gets no brackets at all, while an instrument without any events still
      // gets its braces and parameter line.
      if (events.empty()) continue;
      out.line("[");
      out.number(key);
      for (const LstEvent& e : events) {
        appendEventLine(out.text(), e);
        out.endLine();
      }
      out.line("]");
    }
    out.line("}");
  }
  // Whatever has gathered since the last full piece is still in the buffer; committing first would
  // put a list without its end in place.
  out.flush();
  dos::check(file.commit());
}

}  // namespace Scorecut
