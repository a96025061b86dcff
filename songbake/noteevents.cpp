#include "songbake/noteevents.h"

#include <cmath>

#include "common/decimal.h"
#include "platform/dos/program.h"
#include "songbake/instrumentline.h"
#include "songbake/mixer.h"
#include "songbake/noteblock.h"
#include "songbake/notestate.h"
#include "songbake/outputfile.h"
#include "songbake/rounding.h"
#include "songbake/songbake.h"
#include "songbake/wavheader.h"

namespace Songbake {

NoteState note;

namespace {

enum EventCode { evNone, evOn, evOff, evPrs, evMod, evVol, evPan, evExp, evBnd };

EventCode eventCode(const std::string& word) {
  static const char* const words[] = {"ON", "OFF", "PRS", "MOD", "VOL", "PAN", "EXP", "BND"};
  for (int c = 0; c < 8; ++c)
    if (word == words[c]) return EventCode(c + 1);
  return evNone;
}

long double limitGain(long double g) { return g > 127 ? 127 : g < 0 ? 0 : g; }

void startNote(int32_t time, uint8_t velocity) {
  const int64_t vibratoPos = note.vibratoPos;
  note = NoteState();
  note.velocity = velocity;
  note.pressure = 64;
  note.volume = 64;
  note.pan = 64;
  note.bendRatio = 1.0L;
  note.lastTime = time;
  note.vibratoPos = vibratoPos;
  computeGains();
}

// Renders the note from its last event up to `time`.
void renderUpTo(int32_t time) {
  if (note.notePos == 0) {
    int64_t p = alignFrame(roundEven((long double)note.lastTime * format.bytesPerMs)) +
                WavHeader::headerSize;
    note.outRecord = int32_t(p / recordSize);
    note.outOffset = int32_t(p % recordSize);
  }
  renderSpan(alignFrame(roundEven((long double)(int64_t(time) - note.lastTime) * format.bytesPerMs)));
}

// The release: the note's release segment, shortened by the release velocity.
int64_t releaseLength(int16_t velocity) {
  const NotePositions& n = notePositions;
  const long double share =
      (127 - (long double)(instrument.releaseSens * velocity) / 100) / 127;
  return alignFrame(roundEven(
      share * (long double)(int64_t(n.noteReleaseEnd) + format.blockAlign - n.noteSustainEnd)));
}

}  // namespace

void resetNoteState() { note = NoteState(); }

namespace {

// How a span runs through the loop: `first` bytes from where the note is;
// when it crosses the loop end, then `full` cycles of `cycleBytes` and `last`
// bytes, each from the loop start.
struct SpanPlan {
  int64_t first = 0;
  bool crosses = false;
  int64_t full = 0;
  int64_t cycleBytes = 0;
  int64_t last = 0;
};

SpanPlan planSpan(int64_t n) {
  const int64_t loopStart = notePositions.noteLoopStart;
  const int64_t loopEnd = notePositions.noteLoopEnd;
  const int64_t cycle = loopEnd - loopStart;
  const int64_t pos = note.notePos;
  SpanPlan plan;
  if (cycle <= 0 || !(pos < loopEnd && loopEnd <= pos + n)) {
    plan.first = n;
    return plan;
  }
  plan.crosses = true;
  int64_t rest;
  if (loopStart >= pos) {
    plan.first = alignFrame(loopStart - pos);
    rest = n - plan.first;
  } else {
    plan.first = alignFrame(loopEnd - pos);
    rest = n - (loopEnd - pos);
  }
  plan.full = rest / cycle;
  plan.cycleBytes = alignFrame(cycle);
  plan.last = alignFrame(rest % cycle);
  return plan;
}

// The output bytes that the span will certainly write, counted without
// walking its cycles.
int64_t certainBytes(const SpanPlan& plan) {
  const MixOutlook first = mixOutlook(note.notePos, plan.first);
  if (!plan.crosses || !first.goesOn) return first.bytes;
  const int64_t loopStart = notePositions.noteLoopStart;
  int64_t bytes = first.bytes;
  if (plan.full > 0) {
    const MixOutlook cycle = mixOutlook(loopStart, plan.cycleBytes);
    if (!cycle.goesOn) return bytes + cycle.bytes;
    bytes += plan.full * plan.cycleBytes;
  }
  return bytes + mixOutlook(loopStart, plan.last).bytes;
}

// Output that cannot be stored is refused before the file grows towards it,
// as a write that the disk refuses would end the program.
void reserveOutput(int64_t bytes) {
  if (bytes <= 0) return;
  const int64_t last = int64_t(note.outRecord) * recordSize + note.outOffset + bytes - 1;
  if (!roomFor(last / recordSize)) dos::fatal(dos::errDiskWrite);
}

// A span that never crosses the loop, such as the release.
void mixReserved(int64_t count) {
  reserveOutput(mixOutlook(note.notePos, count).bytes);
  mixNoteSpan(count);
}

}  // namespace

void renderSpan(int64_t n) {
  const SpanPlan plan = planSpan(n);
  reserveOutput(certainBytes(plan));
  mixNoteSpan(plan.first);
  if (!plan.crosses) return;
  const int32_t loopStart = notePositions.noteLoopStart;
  // Once the note has ended, or when a cycle is shorter than a frame, the
  // remaining cycles mix nothing.
  for (int64_t k = 0; k < plan.full && errorCode == 0 && !note.ended && plan.cycleBytes > 0; ++k) {
    note.notePos = loopStart;
    mixNoteSpan(plan.cycleBytes);
  }
  if (errorCode) return;
  note.notePos = loopStart;
  mixNoteSpan(plan.last);
}

void computeGains() {
  const InstrumentParams& ip = instrument;
  long double g = (long double)ip.velocitySens * (long double)note.velocity;
  g = g * (1 + (long double)(ip.pressureSens * (note.pressure - 64)) / 6400);
  g = g * ((long double)note.volume + (long double)(ip.expressionSens * note.expression) / 100);
  g = g / ((long double)ip.baseVolume * 4096);
  if (format.outChannels == 1) {
    note.gainLeft = limitGain(g);
    return;
  }
  note.gainRight = limitGain((long double)(127 - ip.basePanpot) * g * (long double)note.pan / 4096);
  note.gainLeft = limitGain((long double)ip.basePanpot * g * (long double)(127 - note.pan) / 4096);
}

void handleEventLine(const std::string& line) {
  size_t pos = 1;
  int32_t time = 0;
  if (!Decimal::parseInteger(nextToken(line, pos), 32, time)) {
    errorCode = 53;
    return;
  }
  const EventCode code = eventCode(nextToken(line, pos));
  if (code == evNone) {
    errorCode = 54;
    return;
  }
  if (note.ended && code != evOn) return;
  int32_t value = 0;
  if (!Decimal::parseInteger(nextToken(line, pos), 32, value)) {
    errorCode = 55;
    return;
  }
  const int16_t data = int16_t(uint16_t(value & 0xFFFF));
  const uint8_t low = uint8_t(value & 0xFF);
  if (code == evOn) {
    startNote(time, low);
    return;
  }
  if (time > note.lastTime || code == evOff) {
    renderUpTo(time);
    if (errorCode) return;
    if (code == evOff) {
      note.released = true;
      mixReserved(releaseLength(data));
      if (errorCode) return;
    }
  }
  note.lastTime = time;
  switch (code) {
    case evPrs: note.pressure = low; break;
    case evVol: note.volume = low; break;
    case evPan: note.pan = low; break;
    case evExp: note.expression = low; break;
    case evMod:
      if (note.modulation == 0) note.vibratoPos = 0;
      note.modulation = low;
      break;
    case evBnd:
      note.bend = data;
      note.bendRatio = std::exp(std::log(2.0L) *
                                ((long double)(int32_t(instrument.bendRange) * data) / 8192) / 12);
      break;
    default: break;
  }
  if (code == evPrs || code == evVol || code == evPan || code == evExp) computeGains();
}

}  // namespace Songbake
