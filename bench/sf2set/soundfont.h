// Reads a SoundFont 2 file (RIFF form "sfbk"): the sample data of "sdta" and the
// preset, instrument and sample headers of "pdta". Modulators are not read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sf2 {

// Generator operators that the instrument set uses.
enum Gen : uint16_t {
  startAddrsOffset = 0,
  endAddrsOffset = 1,
  startloopAddrsOffset = 2,
  endloopAddrsOffset = 3,
  startAddrsCoarseOffset = 4,
  endAddrsCoarseOffset = 12,
  pan = 17,
  delayVolEnv = 33,
  attackVolEnv = 34,
  holdVolEnv = 35,
  decayVolEnv = 36,
  sustainVolEnv = 37,
  releaseVolEnv = 38,
  instrument = 41,
  keyRange = 43,
  velRange = 44,
  startloopAddrsCoarseOffset = 45,
  initialAttenuation = 48,
  endloopAddrsCoarseOffset = 50,
  coarseTune = 51,
  fineTune = 52,
  sampleID = 53,
  sampleModes = 54,
  scaleTuning = 56,
  overridingRootKey = 58,
  genCount = 61,
};

struct Generator {
  uint16_t oper = 0;
  uint16_t amount = 0;  // signed, unsigned or a low/high byte range, by operator
};

// A preset or instrument zone. `link` is the instrument (preset zone) or sample
// (instrument zone) index, -1 for a global zone.
struct Zone {
  std::vector<Generator> gens;
  int link = -1;
};

struct Preset {
  std::string name;
  int program = 0;
  int bank = 0;
  std::vector<Zone> zones;
};

struct Instrument {
  std::string name;
  std::vector<Zone> zones;
};

struct SampleHeader {
  std::string name;
  uint32_t start = 0, end = 0, loopStart = 0, loopEnd = 0;  // data points in `samples`
  uint32_t rate = 0;
  int originalPitch = 60;
  int pitchCorrection = 0;  // cents
  uint16_t link = 0, type = 0;
};

struct SoundFont {
  std::vector<Preset> presets;
  std::vector<Instrument> instruments;
  std::vector<SampleHeader> samples;
  std::vector<int16_t> data;  // the smpl chunk
};

// Parses the file's bytes. False with a reason when the file is not a SoundFont
// this reader understands; every index and range in the result is checked.
bool readSoundFont(const std::vector<uint8_t>& bytes, SoundFont& font, std::string& error);

}  // namespace Sf2
