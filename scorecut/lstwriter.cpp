#include "scorecut/lstwriter.h"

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

// Collects the lines and hands them to the file in large pieces.
class LstOutput {
 public:
  explicit LstOutput(dos::File& file) : file_(file) {}
  void line(const std::string& text) {
    buffer_ += text;
    buffer_ += "\r\n";
    if (buffer_.size() >= flushSize) flush();
  }
  void flush() {
    size_t put = 0;
    dos::check(file_.write(buffer_.data(), buffer_.size(), put));
    if (put != buffer_.size()) dos::fatal(dos::errDiskFull);
    buffer_.clear();
  }

 private:
  static const size_t flushSize = 1 << 20;
  dos::File& file_;
  std::string buffer_;
};

}  // namespace

std::string instrumentLine(const SampleParams& p) {
  std::string s = p.sampleName + " ";
  for (long v : {long(p.baseKey), long(p.baseVolume), long(p.basePanpot), long(p.velocitySens),
                 long(p.pressureSens), long(p.expressionSens), long(p.releaseSens),
                 long(p.bendRange), long(p.modSens), long(p.modRate), long(p.attackFactor),
                 long(p.decayFactor), long(p.sustainFactor), long(p.releaseFactor),
                 long(p.attackEnd), long(p.decayEnd), long(p.sustainEnd), long(p.releaseEnd),
                 long(p.loopStart), long(p.loopEnd)})
    s += std::to_string(v) + " ";
  return s;
}

std::string eventLine(const LstEvent& e) {
  return std::to_string(e.time) + " " + codeWord(e.code) + " " + std::to_string(e.data);
}

void writeLstFile(const Song& song) {
  if (errorCode != 0) return;
  // Written beside the target and moved over it when complete: a failed or
  // killed run leaves the previous list as it was.
  dos::ResultFile file;
  if (file.create(settings.lstDir + settings.dstName) != dos::errNone) {
    errorCode = cannotOpenLst;
    return;
  }
  LstOutput out(file.file());
  out.line(std::to_string(song.songDuration));
  for (const InstrumentNode& node : song.instrumentList) {
    out.line("{");
    out.line(instrumentLine(node.params));
    for (const auto& [key, events] : node.keyGroups) {
      if (events.empty()) continue;
      out.line("[");
      out.line(std::to_string(key));
      for (const LstEvent& e : events) out.line(eventLine(e));
      out.line("]");
    }
    out.line("}");
  }
  out.flush();
  dos::check(file.commit());
}

}  // namespace Scorecut
