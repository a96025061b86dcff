// The instrument line of an LST block and the fields of LST lines.
#pragma once

#include <cstdint>
#include <string>

namespace Songbake {

// The current instrument. The six positions are byte offsets into the sample's
// WAV data until the sample loader turns them into master-block offsets; -1 is
// none.
struct InstrumentParams {
  std::string sampleName;
  uint8_t baseKey = 0;
  uint8_t basePanpot = 0;
  uint8_t velocitySens = 0;
  uint8_t pressureSens = 0;
  uint8_t expressionSens = 0;
  uint8_t releaseSens = 0;
  uint8_t bendRange = 0;
  uint8_t modSens = 0;
  uint8_t modRate = 0;
  int16_t baseVolume = 0;
  int16_t attackFactor = 0;
  int16_t decayFactor = 0;
  int16_t sustainFactor = 0;
  int16_t releaseFactor = 0;
  int32_t attackEnd = -1;
  int32_t decayEnd = -1;
  int32_t sustainEnd = -1;
  int32_t releaseEnd = -1;
  int32_t loopStart = -1;
  int32_t loopEnd = -1;
};

extern InstrumentParams instrument;

// The next blank-separated field of `line` from the 1-based position `pos`,
// which moves past it; empty when only blanks or nothing are left.
std::string nextToken(const std::string& line, size_t& pos);

// Fills `p` from an instrument line as far as its fields are good; returns the
// error state of the first field that is missing or out of range, or 0.
int parseInstrumentFields(const std::string& line, InstrumentParams& p);

// Fills `instrument` from an instrument line, or sets the error state of the
// first field that is missing or out of range.
void parseInstrumentLine(const std::string& line);

}  // namespace Songbake
