#include "songbake/instrumentline.h"

#include "common/decimal.h"
#include "songbake/songbake.h"

namespace Songbake {

InstrumentParams instrument;

std::string nextToken(const std::string& line, size_t& pos) {
  const size_t len = line.size();
  if (pos < 1 || pos > len) return "";
  while (pos < len && line[pos - 1] == ' ') ++pos;
  if (line[pos - 1] == ' ') return "";
  size_t from = pos;
  while (pos <= len && line[pos - 1] != ' ') ++pos;
  return line.substr(from - 1, pos - from);
}

namespace {

// The fields of the line one by one; the first failure keeps its error code.
class FieldReader {
 public:
  explicit FieldReader(const std::string& line) : line_(line) {}

  // The next field as a 32-bit number; false (and the error set) when unreadable.
  bool number(int error, int32_t& v) {
    if (error_) return false;
    if (!Decimal::parseInteger(nextToken(line_, pos_), 32, v)) {
      error_ = error;
      return false;
    }
    return true;
  }

  // The low 8 bits of the next field, within lo..hi.
  void byte(int error, int lo, int hi, uint8_t& out) {
    int32_t v = 0;
    if (!number(error, v)) return;
    uint8_t b = uint8_t(v & 0xFF);
    if (b < lo || b > hi) error_ = error;
    else out = b;
  }

  // The low 16 bits of the next field as a signed number, within lo..hi.
  void word(int error, int lo, int hi, int16_t& out) {
    int32_t v = 0;
    if (!number(error, v)) return;
    int16_t w = int16_t(uint16_t(v & 0xFFFF));
    if (w < lo || w > hi) error_ = error;
    else out = w;
  }

  // A position, not below `floor` (the field before it as stored) unless
  // `anyNegative` lets every negative value through; stored as -1 when negative.
  void position(int error, int64_t floor, bool anyNegative, int32_t& out) {
    int32_t v = 0;
    if (!number(error, v)) return;
    if (!(anyNegative && v < 0) && v < floor) {
      error_ = error;
      return;
    }
    out = v < 0 ? -1 : v;
  }

  std::string token() { return nextToken(line_, pos_); }
  int error() const { return error_; }

 private:
  const std::string& line_;
  size_t pos_ = 1;
  int error_ = 0;
};

}  // namespace

int parseInstrumentFields(const std::string& line, InstrumentParams& p) {
  FieldReader f(line);
  std::string name = f.token();
  if (name.empty()) return 17;
  p.sampleName = name.substr(0, 8);
  const int64_t any = INT64_MIN;
  f.byte(18, 0, 127, p.baseKey);
  f.word(19, 1, 1023, p.baseVolume);
  f.byte(20, 0, 127, p.basePanpot);
  f.byte(21, 0, 100, p.velocitySens);
  f.byte(22, 0, 100, p.pressureSens);
  f.byte(23, 0, 100, p.expressionSens);
  f.byte(24, 0, 100, p.releaseSens);
  f.byte(25, 0, 127, p.bendRange);
  f.byte(26, 0, 100, p.modSens);
  f.byte(27, 0, 100, p.modRate);
  f.word(28, 0, 999, p.attackFactor);
  f.word(29, 0, 999, p.decayFactor);
  f.word(30, 0, 999, p.sustainFactor);
  f.word(31, 0, 999, p.releaseFactor);
  f.position(32, any, false, p.attackEnd);
  f.position(33, p.attackEnd, false, p.decayEnd);
  f.position(34, p.decayEnd, false, p.sustainEnd);
  f.position(35, p.sustainEnd, false, p.releaseEnd);
  f.position(36, p.decayEnd, true, p.loopStart);
  f.position(37, p.loopStart, false, p.loopEnd);
  return f.error();
}

void parseInstrumentLine(const std::string& line) {
  if (int error = parseInstrumentFields(line, instrument)) errorCode = error;
}

}  // namespace Songbake
