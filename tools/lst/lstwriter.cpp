/*
 * Builds an LST file as a list of lines, tracking whether a block and a key group are open.
 * Starting a new block or group first closes what is still open at that level or below, so callers
 * never write the closing brackets themselves. Nothing reaches the disk until the text is made and
 * written in one go.
 */
#include "tools/lst/lstwriter.h"

#include <fstream>

namespace Fixtures {

std::string LstInstrument::line() const {
  // The array order is the field order of the instrument line, after the sample name; a field
  // moved here changes the meaning of the numbers.
  const long long fields[] = {baseKey,       baseVolume,     basePanpot,    velocitySens,
                              pressureSens,  expressionSens, releaseSens,   bendRange,
                              modSens,       modRate,        attackFactor,  decayFactor,
                              sustainFactor, releaseFactor,  attackEnd,     decayEnd,
                              sustainEnd,    releaseEnd,     loopStart,     loopEnd};
  std::string s = sampleName;
  for (long long f : fields) s += " " + std::to_string(f);
  return s;
}

LstWriter::LstWriter(int32_t durationMs) { lines_.push_back(std::to_string(durationMs)); }

void LstWriter::closeGroup() {
  if (inGroup_) lines_.push_back("]");
  inGroup_ = false;
}

void LstWriter::closeBlock() {
  // The group lies inside the block, so its "]" has to come before the "}".
  closeGroup();
  if (inBlock_) lines_.push_back("}");
  inBlock_ = false;
}

LstWriter& LstWriter::instrument(const LstInstrument& inst) {
  closeBlock();
  lines_.push_back("{");
  lines_.push_back(inst.line());
  inBlock_ = true;
  return *this;
}

LstWriter& LstWriter::key(int key) {
  closeGroup();
  lines_.push_back("[");
  lines_.push_back(std::to_string(key));
  inGroup_ = true;
  return *this;
}

LstWriter& LstWriter::event(int32_t timeMs, const std::string& code, int data) {
  lines_.push_back(std::to_string(timeMs) + " " + code + " " + std::to_string(data));
  return *this;
}

LstWriter& LstWriter::line(const std::string& raw) {
  lines_.push_back(raw);
  return *this;
}

std::string LstWriter::text() const {
  // Closes a copy, so the writer itself stays open and can take more events after its text was
  // read.
  LstWriter closed = *this;
  closed.closeBlock();
  std::string s;
  for (const std::string& l : closed.lines_) s += l + "\r\n";
  return s;
}

bool LstWriter::write(const std::string& hostPath) const {
  std::ofstream f(hostPath, std::ios::binary);
  f << text();
  // If the file could not be opened, the stream is already in a failed state and this gives false
  // too.
  return bool(f.flush());
}

}  // namespace Fixtures
