// The state of the note that is being rendered.
#pragma once

#include <cstdint>

namespace Songbake {

struct NoteState {
  uint8_t velocity = 0;
  uint8_t pressure = 0;
  uint8_t volume = 0;
  uint8_t pan = 0;
  uint8_t expression = 0;
  int16_t bend = 0;
  uint8_t modulation = 0;
  bool released = false;
  bool ended = false;
  int32_t notePos = 0;  // byte position in the note block
  long double vibratoFrac = 0;  // fractional read position while stepping
  long double bendRatio = 0;    // playback-rate factor of the bend
  int32_t lastTime = 0;         // milliseconds
  int32_t outRecord = 0;        // where in the output file the note goes on
  int32_t outOffset = 0;
  int64_t vibratoPos = 0;  // vibrato phase, in output bytes
  long double gainLeft = 0;
  long double gainRight = 0;
};

extern NoteState note;

}  // namespace Songbake
