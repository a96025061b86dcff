// Writes standard MIDI files for test fixtures and the demo. Tracks hold raw
// event bytes, so damaged files are as easy to make as good ones.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Fixtures {

// A variable-length number: 7-bit groups, most significant first.
std::vector<uint8_t> varLen(uint32_t value);

struct MidiTrack {
  std::vector<uint8_t> bytes;

  // A delta time, then the event's bytes as given (status byte or running status).
  MidiTrack& event(uint32_t delta, std::initializer_list<uint8_t> data);
  MidiTrack& event(uint32_t delta, const std::vector<uint8_t>& data);
  // FF 51 03 with the tempo in microseconds per quarter note.
  MidiTrack& tempo(uint32_t delta, uint32_t microseconds);
  // FF 2F 00.
  MidiTrack& end(uint32_t delta = 0);
};

// The MThd header and one MTrk chunk per track.
std::vector<uint8_t> midiFile(int format, uint16_t division, const std::vector<MidiTrack>& tracks);

// Writes bytes to a host path; false on failure.
bool writeBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes);

bool writeMidi(const std::string& hostPath, int format, uint16_t division,
               const std::vector<MidiTrack>& tracks);

// Reads the text form of mkmidi: "track" starts a track, every other line is a
// delta time and the event's bytes in hexadecimal; "#" starts a comment.
// False (with the line number) when a line is not understood.
bool parseMidiScript(const std::string& text, std::vector<MidiTrack>& tracks, int& badLine);

}  // namespace Fixtures
