// Volux: sets the sound card's mixer levels named on the command line and shows
// all of them as a table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Volux {

// The levels exchanged with the driver: high byte left, low byte right.
struct MixerSettings {
  uint16_t gain = 0;
  uint16_t bass = 0;
  uint16_t treble = 0;
  std::array<uint16_t, 7> volume{};  // master, WAV, MIDI, CD, line, and two more
};

// The eight options in their order: /W /M /C /L /G /V /T /B.
enum OptionIndex { optWav, optMidi, optCd, optLine, optGain, optMaster, optTreble, optBass };
const int optionCount = 8;

struct OptionPair {
  int32_t left = -1;  // -1 when the option was not given
  int32_t right = -1;
};

using OptionPairs = std::array<OptionPair, optionCount>;

// Reads the parameters into the pairs; returns the error state, 0 for none.
int examineCommandLine(const std::vector<std::string>& params, OptionPairs& pairs);

// The options given, put into the levels.
void applyOptions(const OptionPairs& pairs, MixerSettings& mixer);

// The table of the levels, one line per entry, without line ends.
std::vector<std::string> mixerTable(const MixerSettings& mixer);

std::string errorMessage(int state);

void voluxMain();

}  // namespace Volux
