// Writes LST event lists for test fixtures and benchmarks in a few lines:
//   Fixtures::LstWriter lst(2000);
//   lst.instrument(piano).key(48).event(0, "ON", 100).event(1000, "OFF", 0);
//   lst.write(path);
// Open groups and blocks are closed when the text is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Fixtures {

// The 21 fields of an instrument line. The defaults play a sample unchanged at
// gain 1 (velocity 64) from its base key c4, without envelope or loop.
struct LstInstrument {
  std::string sampleName = "SAMPLE";
  int baseKey = 48;
  int baseVolume = 64;
  int basePanpot = 64;
  int velocitySens = 64;
  int pressureSens = 0;
  int expressionSens = 0;
  int releaseSens = 0;
  int bendRange = 2;
  int modSens = 0;
  int modRate = 0;
  int attackFactor = 1;
  int decayFactor = 1;
  int sustainFactor = 1;
  int releaseFactor = 1;
  int32_t attackEnd = -1;
  int32_t decayEnd = -1;
  int32_t sustainEnd = -1;
  int32_t releaseEnd = 0x7FFFFFFF;  // cut to the end of the sample
  int32_t loopStart = -1;
  int32_t loopEnd = -1;

  std::string line() const;
};

class LstWriter {
 public:
  explicit LstWriter(int32_t durationMs);

  LstWriter& instrument(const LstInstrument& inst);  // a new block
  LstWriter& key(int key);                           // a new group in the block
  LstWriter& event(int32_t timeMs, const std::string& code, int data);
  LstWriter& line(const std::string& raw);           // any line as it stands

  std::string text() const;  // lines ended by CR LF
  bool write(const std::string& hostPath) const;

 private:
  void closeGroup();
  void closeBlock();
  std::vector<std::string> lines_;
  bool inBlock_ = false;
  bool inGroup_ = false;
};

}  // namespace Fixtures
