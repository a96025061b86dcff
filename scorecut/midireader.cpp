/*
 * Loads the whole MIDI file into memory, checks its header and then parses and plays the track
 * chunks one by one into the Song. One NoteTracker serves all tracks and is restarted for each.
 * Where the parser stopped decides where the next chunk is looked for, and an error number in
 * `errorCode` ends the loop.
 */
#include "scorecut/midireader.h"

#include <cstring>
#include <memory>

#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "scorecut/miditrack.h"
#include "scorecut/notetracking.h"
#include "scorecut/scorecut.h"

namespace Scorecut {

namespace {

const int cannotOpen = 11;
const int unexpectedEnd = 12;
const int notMidi = 13;

uint32_t bigEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  // The first byte ends up highest: 01h E0h gives 1 * 256 + 224 = 480.
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

}  // namespace

int checkHeader(const std::vector<uint8_t>& data, uint16_t& trackCount, int16_t& division) {
  const uint8_t* h = data.data();
  // Reads without testing the size, so the caller must make sure that 14 bytes are there, as
  // readMidiData does.
  if (std::memcmp(h, "MThd", 4) != 0 || bigEndian(h + 4, 4) != 6 || h[8] != 0) return notMidi;
  trackCount = uint16_t(bigEndian(h + 10, 2));
  if (!(h[9] == 0 && trackCount == 1) && h[9] != 1) return notMidi;
  division = int16_t(bigEndian(h + 12, 2));
  // A negative division is the SMPTE form with the ticks per frame in its low byte: E728h passes
  // with 40 ticks, E700h is refused.
  if (division == 0 || (division < 0 && (division & 0xFF) == 0)) return notMidi;
  return 0;
}

void readMidiData(const std::vector<uint8_t>& data, Song& song) {
  if (data.size() < 14) {
    errorCode = unexpectedEnd;
    return;
  }
  uint16_t trackCount = 0;
  if (int state = checkHeader(data, trackCount, song.division)) {
    errorCode = state;
    return;
  }
  auto tracker = std::make_unique<NoteTracker>();
  uint64_t pos = 14;
  for (int number = 1; errorCode == 0; ++number) {
    // The parser skips by lengths found in the data, so `pos` may lie past the end; testing that
    // first keeps the unsigned subtraction from wrapping round to a huge number.
    if (pos > data.size() || data.size() - pos < 8) {
      errorCode = unexpectedEnd;
      break;
    }
    if (std::memcmp(data.data() + pos, "MTrk", 4) != 0) {
      errorCode = notMidi;
      break;
    }
    const uint32_t length = bigEndian(data.data() + pos + 4, 4);
    pos += 8;
    if (length > data.size() - pos) {
      errorCode = unexpectedEnd;
      break;
    }
    const auto track = std::make_unique<ParsedTrack>(parseTrack(data, pos, length));
    startTrack(*tracker, number);
    playTrack(song, *tracker, *track);
    pos = track->endPos;
    if (number == trackCount) break;
  }
}

void readMidiFile(Song& song) {
  if (errorCode != 0) return;
  dos::File file;
  if (file.open(settings.midDir + settings.srcName, dos::File::ReadOnly) != dos::errNone) {
    errorCode = cannotOpen;
    return;
  }
  std::vector<uint8_t> data(size_t(file.size()));
  size_t got = 0;
  dos::check(file.read(data.data(), data.size(), got));
  // Cut to what was really read, so that a short read shows up as an unexpected end and not as
  // zero bytes.
  data.resize(got);
  file.close();
  readMidiData(data, song);
}

}  // namespace Scorecut
