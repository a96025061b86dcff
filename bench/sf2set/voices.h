// What a SoundFont preset plays for one key at one velocity: the first matching
// instrument zone of the first matching preset zone, with the instrument's
// generators and the preset's additive offsets applied.
#pragma once

#include <optional>

#include "bench/sf2set/soundfont.h"

namespace Sf2 {

struct Voice {
  int sample = 0;                                     // index into `SoundFont::samples`
  uint32_t start = 0, end = 0, loopStart = 0, loopEnd = 0;  // data points, end exclusive
  bool looped = false;
  int rootKey = 60;
  int scaleTuning = 100;  // cents per key
  int tuneCents = 0;      // coarse and fine tune and the sample's pitch correction
  int attenuation = 0;    // centibels
  int pan = 0;            // -500 (left) .. 500 (right)
  int attack = -12000, hold = -12000, decay = -12000, release = -12000;  // timecents
  int sustain = 0;        // centibels below full

  bool operator==(const Voice&) const = default;
};

std::optional<Voice> voiceFor(const SoundFont& font, const Preset& preset, int key, int velocity);

}  // namespace Sf2
