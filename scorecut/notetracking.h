// The main pass over a track: the state of the 16 MIDI channels, program
// changes, tempo changes, and every note-on followed to its end.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "scorecut/keytable.h"
#include "scorecut/miditrack.h"
#include "scorecut/song.h"

namespace Scorecut {

struct ChannelState {
  bool drum = false;
  bool loaded = false;  // the key table holds the PRG file of program and drum flag
  uint8_t volume = 64;
  uint8_t pan = 64;
  uint8_t modulation = 0;
  uint8_t expression = 0;
  uint8_t program = 0;
  int16_t bend = 0;
  KeyTable keyTable;
};

struct NoteTracker {
  std::array<ChannelState, 16> channels;
  // The instruments of each program and drum flag, as positions in the list.
  std::map<std::pair<uint8_t, bool>, std::vector<size_t>> instrumentsOf;
};

// Resets the channels for the track with this number and sets its drum channels.
void startTrack(NoteTracker& tracker, int trackNumber);

// The main pass over a parsed track; sets `errorCode` on the first failure.
void playTrack(Song& song, NoteTracker& tracker, const ParsedTrack& track);

// A program change on a channel (0..15).
void changeProgram(NoteTracker& tracker, int channel, uint8_t program);

// The note-on that is event `index` of the track, with velocity 1 or more.
void trackNote(Song& song, NoteTracker& tracker, const ParsedTrack& track, uint32_t index);

}  // namespace Scorecut
