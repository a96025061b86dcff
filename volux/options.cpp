#include "common/decimal.h"
#include "platform/dos/dos.h"
#include "volux/volux.h"

namespace Volux {

namespace {

struct OptionSpec {
  const char* word;
  int32_t low;
  int32_t high;
  int missingState;  // then the pair state, then the value state
};

const OptionSpec specs[optionCount] = {
    {"/W", 0, 255, 10}, {"/M", 0, 255, 13}, {"/C", 0, 255, 16}, {"/L", 0, 255, 19},
    {"/G", 1, 3, 22},   {"/V", 0, 255, 25}, {"/T", 0, 255, 28}, {"/B", 0, 255, 31},
};

bool readLevel(const std::string& text, const OptionSpec& spec, int32_t& v) {
  return Decimal::parseInteger(text, 16, v) && v >= spec.low && v <= spec.high;
}

// The state of one option's value, 0 when it reads as a pair or one number.
int readValue(const std::string& value, const OptionSpec& spec, OptionPair& pair) {
  size_t colon = value.find(':');
  if (colon == std::string::npos) {
    if (!readLevel(value, spec, pair.left)) return spec.missingState + 2;
    pair.right = pair.left;
    return 0;
  }
  if (colon == 0 || colon + 1 == value.size()) return spec.missingState + 1;
  if (!readLevel(value.substr(0, colon), spec, pair.left) ||
      !readLevel(value.substr(colon + 1), spec, pair.right))
    return spec.missingState + 2;
  return 0;
}

}  // namespace

int examineCommandLine(const std::vector<std::string>& params, OptionPairs& pairs) {
  pairs = OptionPairs();
  for (size_t i = 0; i < params.size(); ++i) {
    std::string word = dos::upperCase(params[i]);
    int which = -1;
    for (int k = 0; k < optionCount; ++k)
      if (word == specs[k].word) which = k;
    if (which < 0) return 5;
    const OptionSpec& spec = specs[which];
    if (i + 1 >= params.size() || params[i + 1].starts_with("/")) return spec.missingState;
    OptionPair pair;
    int state = readValue(params[++i], spec, pair);
    if (state) return state;
    pairs[size_t(which)] = pair;
  }
  return 0;
}

void applyOptions(const OptionPairs& pairs, MixerSettings& mixer) {
  uint16_t* levels[optionCount] = {&mixer.volume[1], &mixer.volume[2], &mixer.volume[3],
                                   &mixer.volume[4], &mixer.gain,      &mixer.volume[0],
                                   &mixer.treble,    &mixer.bass};
  for (int k = 0; k < optionCount; ++k)
    if (pairs[size_t(k)].left >= 0)
      *levels[k] = uint16_t(pairs[size_t(k)].left * 256 + pairs[size_t(k)].right);
}

std::string errorMessage(int state) {
  switch (state) {
    case 1: return "BLASTER environment not set.";
    case 2: return "Can not load AUXDRV.DRV.";
    case 3: return "Need AUXDRV.DRV version 3.02+.";
    case 4: return "BLASTER environment not valid.";
    case 5: return "Illegal option.";
    case 10: return "WAV volume missing.";
    case 11: return "Illegal WAV volume pair.";
    case 12: return "Illegal WAV volume value.";
    case 13: return "MIDI volume missing.";
    case 14: return "Illegal MIDI volume pair.";
    case 15: return "Illegal MIDI volume value.";
    case 16: return "CD volume missing.";
    case 17: return "Illegal CD volume pair.";
    case 18: return "Illegal CD volume value.";
    case 19: return "Line volume missing.";
    case 20: return "Illegal Line volume pair.";
    case 21: return "Illegal Line volume value.";
    case 22: return "Gain level missing.";
    case 23: return "Illegal Gain level pair.";
    case 24: return "Illegal Gain level value.";
    case 25: return "Master Volume missing.";
    case 26: return "Illegal master Volume pair.";
    case 27: return "Illegal master Volume value.";
    case 28: return "Treble level missing.";
    case 29: return "Illegal Treble level pair.";
    case 30: return "Illegal Treble level value.";
    case 31: return "Bass level missing.";
    case 32: return "Illegal Bass level volume pair.";
    case 33: return "Illegal Bass level value.";
    default: return "Unknown error.";
  }
}

}  // namespace Volux
