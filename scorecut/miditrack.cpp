#include "scorecut/miditrack.h"

#include "platform/dos/program.h"

namespace Scorecut {

namespace {

const int unexpectedEnd = 12;
const int undefinedStatus = 14;
const int heapOverflow = 203;
const size_t maxTrackEvents = 8 * 1024 * 1024;

// The track reader: the file position, the bytes of the chunk consumed and the
// error state of the reading.
struct TrackReader {
  const std::vector<uint8_t>& data;
  uint64_t pos;
  int64_t length;
  int64_t trackBytes = 0;
  int error = 0;

  bool readByte(uint8_t& b) {
    if (pos >= data.size()) {
      error = unexpectedEnd;
      return false;
    }
    b = data[pos++];
    ++trackBytes;
    return true;
  }
  bool readVarLen(uint32_t& value) {
    error = Scorecut::readVarLen(data, pos, trackBytes, length, value);
    return error == 0;
  }
  void skip(uint32_t n) {
    pos += n;
    trackBytes += n;
  }
};

bool isRecordedController(uint8_t controller) {
  return controller == 1 || controller == 7 || controller == 10 || controller == 11;
}

void indexEvent(ParsedTrack& t, const MidiEvent& e, uint32_t number) {
  const int ch = e.channel();
  switch (e.kind()) {
    case 0x80:
    case 0x90:
      if (e.data1 < 128) t.noteEvents[size_t(ch)][e.data1].push_back(number);
      break;
    case 0xA0:
      if (e.data1 < 128) t.keyPressure[size_t(ch)][e.data1].push_back(number);
      break;
    case 0xB0:
      if (isRecordedController(e.data1)) t.channelEvents[size_t(ch)].push_back(number);
      break;
    case 0xD0:
    case 0xE0:
      t.channelEvents[size_t(ch)].push_back(number);
      break;
    default:
      break;
  }
}

void addEvent(ParsedTrack& t, const MidiEvent& e) {
  const uint32_t number = uint32_t(t.events.size());
  if (number >= maxTrackEvents) dos::fatal(heapOverflow);
  t.events.push_back(e);
  if (e.status == metaStatus) {
    if (e.data1 == metaEndOfTrack) t.endOfTrack = number;
  } else {
    indexEvent(t, e, number);
  }
}

// Data bytes of each channel message kind 80h..E0h.
int dataBytes(uint8_t status) {
  const int kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Handles one meta event whose type byte is next; false ends the track.
bool readMeta(TrackReader& r, ParsedTrack& t, int64_t tick) {
  uint8_t type = 0;
  if (!r.readByte(type)) return false;
  if (type == metaEndOfTrack) {
    // The end stands even when its length byte is missing; the error follows it.
    addEvent(t, MidiEvent{tick, 0, metaStatus, type, 0});
    uint8_t len = 0;
    r.readByte(len);
    return false;
  }
  // A tempo change counts in its standard form of three bytes; with any other
  // length it is passed over like every other meta event, so that the main
  // pass and a note looking ahead for its end read the same events.
  uint32_t length = 0;
  if (!r.readVarLen(length)) return false;
  if (type == metaTempo && length == 3) {
    uint8_t b[3] = {};
    for (uint8_t& x : b)
      if (!r.readByte(x)) return false;
    addEvent(t, MidiEvent{tick, uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | b[2], metaStatus,
                          type, 0});
    return true;
  }
  r.skip(length);
  return true;
}

// Handles one event whose status byte has been consumed; false ends the track.
bool readEvent(TrackReader& r, ParsedTrack& t, uint8_t status, int64_t tick) {
  if (status < 0xF0) {
    MidiEvent e{tick, 0, status, 0, 0};
    if (!r.readByte(e.data1)) return false;
    if (dataBytes(status) == 2 && !r.readByte(e.data2)) return false;
    addEvent(t, e);
    return true;
  }
  switch (status) {
    case 0xF0:
    case 0xF7: {
      uint32_t length = 0;
      if (!r.readVarLen(length)) return false;
      r.skip(length);
      return true;
    }
    case 0xFE:
      return true;
    case metaStatus:
      return readMeta(r, t, tick);
    default:
      r.error = undefinedStatus;
      return false;
  }
}

}  // namespace

int readVarLen(const std::vector<uint8_t>& data, uint64_t& pos, int64_t& trackBytes,
               int64_t length, uint32_t& value) {
  // Any number of bytes; the value keeps its low 32 bits.
  value = 0;
  for (;;) {
    if (pos >= data.size() || trackBytes >= length) return unexpectedEnd;
    const uint8_t b = data[pos++];
    ++trackBytes;
    value = (value << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) return 0;
  }
}

ParsedTrack parseTrack(const std::vector<uint8_t>& data, uint64_t pos, int64_t length) {
  ParsedTrack t;
  TrackReader r{data, pos, length};
  uint8_t runningStatus = 0xFE;
  int64_t time = 0;
  bool expectDelta = true;
  bool going = true;
  while (going && r.trackBytes < length) {
    if (expectDelta) {
      uint32_t delta = 0;
      going = r.readVarLen(delta);
      time += delta;
      expectDelta = false;
      continue;
    }
    uint8_t b = 0;
    if (!r.readByte(b)) break;
    if (b >= 0x80) {
      runningStatus = b;
    } else {
      --r.pos;  // a data byte: read it again as data of the running status
      --r.trackBytes;
    }
    going = readEvent(r, t, runningStatus, time);
    expectDelta = true;
  }
  t.error = r.error;
  t.endTick = time;
  t.endPos = r.pos;
  return t;
}

}  // namespace Scorecut
