/*
 * Builds Standard MIDI Files in memory and writes them out. Events are appended to a track as a
 * delta time followed by raw bytes, and the tracks are then wrapped into chunks behind a header.
 * Event bytes are not checked and no end-of-track event is added, so a caller who wants a
 * well-formed file must call end() on each track or script those bytes. The script parser feeds
 * the same track type.
 */
#include "tools/midi/midiwriter.h"

#include <cstdio>
#include <sstream>

namespace Fixtures {

namespace {

// Writes the low `bytes` bytes, most significant first, as MIDI chunks need them: 480 in two bytes
// is 01 E0.
void putBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> varLen(uint32_t value) {
  // The last byte has bit 7 clear and those put in front of it have it set: 200 becomes 81 48.
  // Zero still gives one byte, 00.
  std::vector<uint8_t> out{uint8_t(value & 0x7F)};
  while (value >>= 7) out.insert(out.begin(), uint8_t(0x80 | (value & 0x7F)));
  return out;
}

MidiTrack& MidiTrack::event(uint32_t delta, std::initializer_list<uint8_t> data) {
  return event(delta, std::vector<uint8_t>(data));
}

MidiTrack& MidiTrack::event(uint32_t delta, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> d = varLen(delta);
  bytes.insert(bytes.end(), d.begin(), d.end());
  bytes.insert(bytes.end(), data.begin(), data.end());
  return *this;
}

// The event holds 24 bits, so higher bits are dropped. 500000 microseconds, 120 beats a minute, is
// written as 07 A1 20.
MidiTrack& MidiTrack::tempo(uint32_t delta, uint32_t microseconds) {
  return event(delta, {0xFF, 0x51, 0x03, uint8_t(microseconds >> 16), uint8_t(microseconds >> 8),
                       uint8_t(microseconds)});
}

MidiTrack& MidiTrack::end(uint32_t delta) { return event(delta, {0xFF, 0x2F, 0x00}); }

std::vector<uint8_t> midiFile(int format, uint16_t division,
                              const std::vector<MidiTrack>& tracks) {
  std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
  putBig(out, uint32_t(format), 2);
  putBig(out, uint32_t(tracks.size()), 2);
  putBig(out, division, 2);
  for (const MidiTrack& t : tracks) {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    putBig(out, uint32_t(t.bytes.size()), 4);
    out.insert(out.end(), t.bytes.begin(), t.bytes.end());
  }
  return out;
}

bool writeBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(hostPath.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs first so that the file is closed even after a short write, and its result reports
  // errors met while flushing.
  return std::fclose(f) == 0 && ok;
}

bool writeMidi(const std::string& hostPath, int format, uint16_t division,
               const std::vector<MidiTrack>& tracks) {
  return writeBytes(hostPath, midiFile(format, division, tracks));
}

bool parseMidiScript(const std::string& text, std::vector<MidiTrack>& tracks, int& badLine) {
  std::istringstream in(text);
  std::string line;
  badLine = 0;
  while (std::getline(in, line)) {
    ++badLine;
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    // Blank and comment lines are skipped but already counted, so badLine matches the script's own
    // numbering.
    if (!(words >> word)) continue;
    if (word == "track") {
      tracks.emplace_back();
      continue;
    }
    // An event before the first "track" has nowhere to go.
    if (tracks.empty()) return false;
    char* end = nullptr;
    unsigned long delta = std::strtoul(word.c_str(), &end, 10);
    if (*end != '\0') return false;
    std::vector<uint8_t> data;
    while (words >> word) {
      unsigned long b = std::strtoul(word.c_str(), &end, 16);
      if (*end != '\0' || b > 0xFF) return false;
      data.push_back(uint8_t(b));
    }
    tracks.back().event(uint32_t(delta), data);
  }
  // On success the count is cleared. On failure the tracks read so far stay in the vector.
  badLine = 0;
  return true;
}

}  // namespace Fixtures
