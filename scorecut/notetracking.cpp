/*
 * Walks one parsed track in file order, keeps the current state of its 16 channels and turns the
 * struck notes into runs of LST events. startTrack has to come before playTrack for a track,
 * because channel state carries over otherwise, while the instruments found so far stay and are
 * shared between tracks. playTrack hands a note-on to trackNote, which loads the key table when
 * needed, picks the instrument and writes the ON with the channel's state. followNote then looks
 * ahead through the track's index lists and closes the note with an OFF. Failures travel through
 * the global errorCode, which stops the walk.
 */
#include "scorecut/notetracking.h"

#include <algorithm>

#include "scorecut/scorecut.h"

namespace Scorecut {

namespace {

// Error state for a note whose key has no sample in the loaded key table.
const int notAssigned = 15;

// Joins two 7-bit halves and takes off the centre: bytes 0 and 64 give 0, 0 and 0 give -8192, 127
// and 127 give 8191.
int16_t bendValue(uint8_t lsb, uint8_t msb) { return int16_t(lsb + 128 * msb - 8192); }

// The first event number of a list that lies after `index`, or `limit`.
uint32_t firstAfter(const std::vector<uint32_t>& list, uint32_t index, uint32_t limit) {
  // The list must be ascending. upper_bound skips `index` itself, so a note-on found in its own
  // list is not taken for its own end.
  auto it = std::upper_bound(list.begin(), list.end(), index);
  return it == list.end() ? limit : std::min(*it, limit);
}

// The instrument of the PRG line that covers the key: of the instruments of the
// channel's program and drum flag, the one made from a line with the same key
// range (overlapping lines of one file never share a range).
InstrumentNode& instrumentFor(Song& song, NoteTracker& tracker, const ChannelState& c,
                              const SampleParams& entry) {
  std::vector<size_t>& nodes = tracker.instrumentsOf[{c.program, c.drum}];
  for (size_t n : nodes) {
    const SampleParams& p = song.instrumentList[n].params;
    if (p.lowKey == entry.lowKey && p.highKey == entry.highKey) return song.instrumentList[n];
  }
  // The position is noted before the instrument is added, so it is the new one's index. Positions
  // stay right when the vector grows, whereas references into it may not.
  nodes.push_back(song.instrumentList.size());
  song.instrumentList.push_back(InstrumentNode{c.program, c.drum, entry, {}});
  return song.instrumentList.back();
}

// What a note records while it sounds: pressure, the four controllers and the
// bend of its channel, and the pressure of its own key.
bool noteEventOf(const MidiEvent& e, LstEvent& out) {
  // Key pressure carries the key in data1 and its value in data2; channel pressure has a single
  // data byte, so its value is in data1.
  switch (e.kind()) {
    case 0xA0: out = {e.tick, PRS, e.data2}; return true;
    case 0xD0: out = {e.tick, PRS, e.data1}; return true;
    case 0xE0: out = {e.tick, BND, bendValue(e.data1, e.data2)}; return true;
    case 0xB0:
      switch (e.data1) {
        case 1: out = {e.tick, MOD, e.data2}; return true;
        case 7: out = {e.tick, VOL, e.data2}; return true;
        case 10: out = {e.tick, PAN, e.data2}; return true;
        case 11: out = {e.tick, EXP, e.data2}; return true;
        default: return false;
      }
    default:
      return false;
  }
}

// Follows the note of event `index` to its end, recording its events into the
// group; false when the track breaks off with an error before the end.
bool followNote(Song& song, const ParsedTrack& track, uint32_t index,
                std::vector<LstEvent>& group) {
  const MidiEvent& on = track.events[index];
  const size_t ch = size_t(on.channel());
  const uint32_t count = uint32_t(track.events.size());
  // The next event of the same channel and key ends the note, even a second note-on: with events 4
  // and 9 in the list, the note of event 4 ends at 9.
  uint32_t end = firstAfter(track.noteEvents[ch][on.data1], index, count);
  // Without such an event the end-of-track event closes the note; `end` stays at `count` when
  // there is none after it.
  if (end == count && track.endOfTrack > int64_t(index)) end = uint32_t(track.endOfTrack);
  const std::vector<uint32_t>& channelList = track.channelEvents[ch];
  const std::vector<uint32_t>& pressureList = track.keyPressure[ch][on.data1];
  auto c = std::upper_bound(channelList.begin(), channelList.end(), index);
  auto p = std::upper_bound(pressureList.begin(), pressureList.end(), index);
  // Both lists in file order, up to the note's end.
  for (;;) {
    // `count` stands for a used-up list. It is never below `end`, so the loop stops once both
    // lists have run out.
    const uint32_t nextChannel = c != channelList.end() ? *c : count;
    const uint32_t nextPressure = p != pressureList.end() ? *p : count;
    const uint32_t next = std::min(nextChannel, nextPressure);
    if (next >= end) break;
    (next == nextChannel ? c : p)++;
    LstEvent e{};
    if (noteEventOf(track.events[next], e)) appendEvent(song, group, e);
  }
  if (end == count) {
    // The ON and the events added so far stay in the group without an OFF; errorCode carries the
    // failure on to playTrack.
    if (track.error != 0) {
      errorCode = track.error;
      return false;
    }
    // The track stopped without an error, so the note is closed at the time where the reading
    // stopped.
    appendEvent(song, group, LstEvent{track.endTick, OFF, 64});
    return true;
  }
  const MidiEvent& last = track.events[end];
  // The end of the track and a note-on with velocity 0 have no release velocity and count as 64; a
  // struck note that cuts this one off gives 127. The meta test comes first so that data2 of a
  // meta event plays no part.
  const int16_t release = last.status == metaStatus ? 64
                          : last.kind() == 0x80     ? int16_t(last.data2)
                          : last.data2 == 0         ? 64
                                                    : 127;
  appendEvent(song, group, LstEvent{last.tick, OFF, release});
  return true;
}

}  // namespace

void startTrack(NoteTracker& tracker, int trackNumber) {
  for (ChannelState& c : tracker.channels) {
    c.drum = false;
    c.loaded = false;
    c.volume = 64;
    c.pan = 64;
    c.modulation = 0;
    c.expression = 0;
    c.program = 0;
    c.bend = 0;
    clearKeyTable(c.keyTable);
  }
  // Runs after the reset, which cleared the drum flags. Options count channels from 1, the array
  // from 0: channel 10 marks channels[9].
  for (const DrumAssignment& d : settings.drumList) {
    if (d.track != allTracks && d.track != trackNumber) continue;
    for (int ch = 0; ch < 16; ++ch)
      if (d.channel == allChannels || d.channel == ch + 1) tracker.channels[size_t(ch)].drum = true;
  }
}

void changeProgram(NoteTracker& tracker, int channel, uint8_t program) {
  ChannelState& c = tracker.channels[size_t(channel)];
  if (c.program == program && c.loaded) return;
  // Another channel's loaded table of the same program and drum flag is copied, which spares
  // reading the file again.
  const auto holder = std::find_if(
      tracker.channels.begin(), tracker.channels.end(), [&](const ChannelState& other) {
        return other.loaded && other.program == program && other.drum == c.drum;
      });
  if (holder != tracker.channels.end()) {
    if (&*holder != &c) c.keyTable = holder->keyTable;
    c.loaded = true;
  } else {
    // No channel holds the table, so it is left empty and trackNote reads the file at the next
    // note. A program change without notes reads nothing.
    clearKeyTable(c.keyTable);
    c.loaded = false;
  }
  // Set after the search: set earlier, a channel still holding its old table could match itself
  // and keep the old keys.
  c.program = program;
}

void trackNote(Song& song, NoteTracker& tracker, const ParsedTrack& track, uint32_t index) {
  const MidiEvent& on = track.events[index];
  const uint8_t key = on.data1;
  if (key >= 128) return;  // no MIDI key: there is nothing to play
  ChannelState& c = tracker.channels[size_t(on.channel())];
  if (!c.loaded) {
    // On failure the note adds nothing and `loaded` stays false.
    if (!readPrgFile(c.program, c.drum, c.keyTable)) return;
    c.loaded = true;
  }
  const SampleParams& entry = c.keyTable[key];
  if (entry.sampleName.empty()) {
    errorCode = notAssigned;
    return;
  }
  // The reference holds for the rest of the call, since nothing below adds an instrument.
  InstrumentNode& node = instrumentFor(song, tracker, c, entry);
  std::vector<LstEvent>& group = node.keyGroups[key];
  appendEvent(song, group, LstEvent{on.tick, ON, on.data2});
  // Only values that differ from what startTrack sets are written, at the tick of the ON: volume
  // 64 adds nothing, volume 100 adds one VOL.
  if (c.volume != 64) appendEvent(song, group, LstEvent{on.tick, VOL, c.volume});
  if (c.expression != 0) appendEvent(song, group, LstEvent{on.tick, EXP, c.expression});
  if (c.pan != 64) appendEvent(song, group, LstEvent{on.tick, PAN, c.pan});
  if (c.modulation != 0) appendEvent(song, group, LstEvent{on.tick, MOD, c.modulation});
  if (c.bend != 0) appendEvent(song, group, LstEvent{on.tick, BND, c.bend});
  followNote(song, track, index, group);
}

void playTrack(Song& song, NoteTracker& tracker, const ParsedTrack& track) {
  for (uint32_t i = 0; i < track.events.size() && errorCode == 0; ++i) {
    const MidiEvent& e = track.events[i];
    if (e.status == metaStatus) {
      if (e.data1 == metaTempo) addTempoChange(song, e.tick, e.tempo);
      continue;
    }
    ChannelState& c = tracker.channels[size_t(e.channel())];
    switch (e.kind()) {
      case 0x90:
        // Velocity 0 is a note's end, which followNote already found when it looked ahead from the
        // note-on.
        if (e.data2 > 0) trackNote(song, tracker, track, i);
        break;
      case 0xB0:
        // Kept for notes that start later; notes already sounding got this change through
        // followNote.
        if (e.data1 == 1) c.modulation = e.data2;
        else if (e.data1 == 7) c.volume = e.data2;
        else if (e.data1 == 10) c.pan = e.data2;
        else if (e.data1 == 11) c.expression = e.data2;
        break;
      case 0xC0:
        changeProgram(tracker, e.channel(), e.data1);
        break;
      case 0xE0:
        c.bend = bendValue(e.data1, e.data2);
        break;
      default:
        break;
    }
  }
  // A reading error is raised only after the events before it were played, and does not replace an
  // earlier failure.
  if (errorCode == 0 && track.error != 0) errorCode = track.error;
}

}  // namespace Scorecut
