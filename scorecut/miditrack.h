// One track of a MIDI file, read once as the main pass reads it: the events
// that matter to the conversion with their absolute ticks, and an index that
// lets a note find its end and the events of its channel without reading the
// track again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Scorecut {

const uint8_t metaStatus = 0xFF;
const uint8_t metaTempo = 0x51;
const uint8_t metaEndOfTrack = 0x2F;

// A channel message (status 80h..EFh with its data bytes), a tempo change
// (FFh, 51h) or the end of the track (FFh, 2Fh).
struct MidiEvent {
  int64_t tick;
  uint32_t tempo;
  uint8_t status;
  uint8_t data1;
  uint8_t data2;

  int channel() const { return status & 0x0F; }  // 0..15
  int kind() const { return status & 0xF0; }
};

struct ParsedTrack {
  std::vector<MidiEvent> events;
  int error = 0;        // the error state met after the last event, 0 when none
  int64_t endTick = 0;  // track time where the reading stopped
  uint64_t endPos = 0;  // file position where the reading stopped

  // Event numbers, ascending: note-ons and note-offs per channel and key, key
  // pressure per channel and key, and per channel the controllers 1, 7, 10 and
  // 11, channel pressure and pitch bend.
  std::array<std::array<std::vector<uint32_t>, 128>, 16> noteEvents;
  std::array<std::array<std::vector<uint32_t>, 128>, 16> keyPressure;
  std::array<std::vector<uint32_t>, 16> channelEvents;
  int64_t endOfTrack = -1;  // event number of the end-of-track event, -1 when none
};

// Reads a variable-length number of any number of bytes from data[pos..], keeping
// the low 32 bits of its value, and counts its bytes in `trackBytes`. Error state
// 12 when the file or the track (trackBytes reaching `length`) ends inside it.
int readVarLen(const std::vector<uint8_t>& data, uint64_t& pos, int64_t& trackBytes,
               int64_t length, uint32_t& value);

// Reads the track whose data starts at `pos` and holds `length` bytes.
ParsedTrack parseTrack(const std::vector<uint8_t>& data, uint64_t pos, int64_t length);

}  // namespace Scorecut
