// Turns a SoundFont into a suite instrument set: one 16-bit mono WAV per sample
// and envelope that a preset plays, and one PRG file per General MIDI program
// (<n>.PRG from bank 0) and drum kit (D<n>.PRG from bank 128).
//
// What a PRG line can hold is less than a SoundFont zone: one sample per key
// (the zone for velocity 100), a whole-key base key, a plain envelope of 0/1
// factors (attack ramp, a decay to silence for decaying sounds, a release), and
// a loop. Tuning finer than a key is resampled into the WAV, and so is any
// sample rate the renderer does not take. Filters, modulators, LFOs and layers
// are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/sf2set/soundfont.h"
#include "bench/sf2set/voices.h"

namespace Sf2 {

// A WAV made from a voice, with the envelope and loop positions (frames, -1 none)
// that its PRG lines carry.
struct ShapedSample {
  std::vector<int16_t> frames;
  uint32_t rate = 44100;
  int attackEnd = -1, decayEnd = -1, sustainEnd = -1, releaseEnd = -1, loopStart = -1, loopEnd = -1;
  int attackFactor = 1, decayFactor = 1, sustainFactor = 1, releaseFactor = 1;
};

// The voice's data at `residualCents` higher pitch, at a rate the renderer takes,
// shaped for the voice's envelope. A looped sample is continued loop by loop as
// far as its envelope needs.
ShapedSample shapeSample(const SoundFont& font, const Voice& voice, int residualCents);

// One line of a PRG file.
struct PrgLine {
  int lowKey = 0, highKey = 0;
  std::string sampleName;
  int baseKey = 60;
  int baseVolume = 200, basePanpot = 64;
  int velocitySens = 25, pressureSens = 0, expressionSens = 0, releaseSens = 0;
  int bendRange = 2, modSens = 3, modRate = 5;
  int attackFactor = 1, decayFactor = 1, sustainFactor = 1, releaseFactor = 1;
  int attackEnd = -1, decayEnd = -1, sustainEnd = -1, releaseEnd = -1, loopStart = -1, loopEnd = -1;
  int bits = 16, channels = 1, rate = 44100;
};

// "c0" for key 0, "c#5" for 61.
std::string keyName(int key);
// The line in PRG form, without line end.
std::string formatPrgLine(const PrgLine& line);

struct SetSummary {
  int prgFiles = 0;
  int wavFiles = 0;
  uint64_t wavBytes = 0;
};

// Writes <root>/WAV/*.WAV and <root>/PRG/*.PRG; false with a reason when a file
// cannot be written.
bool writeInstrumentSet(const SoundFont& font, const std::string& root, SetSummary& summary,
                        std::string& error);

}  // namespace Sf2
