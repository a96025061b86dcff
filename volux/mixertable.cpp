#include <cstdio>

#include "volux/volux.h"

namespace Volux {

namespace {

std::string row(const char* label, uint16_t level) {
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "%4d │%4d │", level >> 8, level & 0xFF);
  return std::string(label) + numbers;
}

}  // namespace

std::vector<std::string> mixerTable(const MixerSettings& m) {
  const std::string rule = " ├───────────────┼───────┤  ├─────┼─────┤";
  return {
      " ┌───────────────┬───────┐  ┌─────┬─────┐",
      " │ SB Output     │ Range │  │   L │   R │",
      rule,
      row(" │ Gain    Level │   1-3 │  │", m.gain),
      row(" │ Master Volume │ 0-255 │  │", m.volume[0]),
      rule,
      row(" │ Bass    Level │ 0-255 │  │", m.bass),
      row(" │ Treble  Level │ 0-255 │  │", m.treble),
      rule,
      row(" │ WAV    Volume │ 0-255 │  │", m.volume[1]),
      row(" │ MIDI   Volume │ 0-255 │  │", m.volume[2]),
      row(" │ CD     Volume │ 0-255 │  │", m.volume[3]),
      row(" │ Line   Volume │ 0-255 │  │", m.volume[4]),
      " └───────────────┴───────┘  └─────┴─────┘",
  };
}

}  // namespace Volux
