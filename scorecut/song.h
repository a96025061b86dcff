// What the MIDI reading gathers for the LST file: the instruments that were
// played, each with its events, and the tempo changes of all tracks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Scorecut {

enum EventCode : uint8_t { ON = 1, OFF, PRS, MOD, VOL, PAN, EXP, BND };

// One event of a note. `time` is in ticks of the event's track until the
// timing step turns it into milliseconds.
struct LstEvent {
  int64_t time;
  EventCode code;
  int16_t data;
};

// The values of one PRG sample line, as a key table holds them per key.
struct SampleParams {
  std::string sampleName;  // empty: the key has no sample
  uint8_t lowKey = 0;
  uint8_t highKey = 0;
  uint8_t baseKey = 0;
  uint8_t basePanpot = 0;
  uint8_t velocitySens = 0;
  uint8_t pressureSens = 0;
  uint8_t expressionSens = 0;
  uint8_t releaseSens = 0;
  uint8_t bendRange = 0;
  uint8_t modSens = 0;
  uint8_t modRate = 0;
  int16_t baseVolume = 0;
  int16_t attackFactor = 0;
  int16_t decayFactor = 0;
  int16_t sustainFactor = 0;
  int16_t releaseFactor = 0;
  int32_t attackEnd = -1;
  int32_t decayEnd = -1;
  int32_t sustainEnd = -1;
  int32_t releaseEnd = -1;
  int32_t loopStart = -1;
  int32_t loopEnd = -1;
};

// One instrument of the LST file. Its events are kept as key groups in
// ascending key order; a group holds its notes one after the other, each note's
// events together, ON first and OFF last. Keys leave 0..127 only by merging.
struct InstrumentNode {
  uint8_t program = 0;
  bool drum = false;
  SampleParams params;
  std::map<int16_t, std::vector<LstEvent>> keyGroups;
};

struct TempoChange {
  int64_t tick;
  uint32_t tempo;  // microseconds per quarter note
};

struct Song {
  int16_t division = 0;
  std::vector<InstrumentNode> instrumentList;  // in the order of creation
  // Ascending tick order; of equal ticks, the change added last comes first.
  std::multimap<int64_t, uint32_t> tempoList;
  int64_t songDuration = 0;
  int64_t eventCount = 0;
};

// Links one tempo change in before the changes of the same or a later tick.
void addTempoChange(Song& song, int64_t tick, uint32_t tempo);

// Appends an event to a key group. The heap of the events is bounded: past
// `maxEvents` the conversion ends as a fatal run-time error (heap overflow).
const int64_t maxEvents = 16 * 1024 * 1024;
void appendEvent(Song& song, std::vector<LstEvent>& group, const LstEvent& e);

}  // namespace Scorecut
