// mkdensesong FILE [SECONDS]: writes a dense General MIDI song for the peer bench:
// 25 tracks (a tempo track, three drum tracks on channel 10 and 21 melodic tracks
// on the other 15 channels), three sections with their own programs and key,
// chords, arpeggios, pads, controllers, pitch bend and pressure. The same
// arguments always give the same file. SECONDS defaults to 180.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/midi/midiwriter.h"

namespace {

constexpr uint16_t division = 480;  // ticks per quarter note
constexpr uint32_t tempo = 500000;  // 120 beats a minute
constexpr uint32_t beat = division;
constexpr uint32_t bar = 4 * beat;
constexpr int sections = 3;
constexpr uint8_t drumChannel = 9;

// A deterministic pseudo-random sequence.
struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
};

// Events at absolute ticks; note-offs sort before anything else at their tick.
struct Timeline {
  struct Event {
    uint32_t tick;
    int order;
    std::vector<uint8_t> bytes;
  };
  std::vector<Event> events;

  void add(uint32_t tick, std::vector<uint8_t> bytes, int order = 1) {
    events.push_back({tick, order, std::move(bytes)});
  }
  void note(uint8_t ch, uint32_t tick, uint32_t length, int key, int velocity) {
    key = std::clamp(key, 0, 127);
    add(tick, {uint8_t(0x90 | ch), uint8_t(key), uint8_t(std::clamp(velocity, 1, 127))});
    add(tick + std::max<uint32_t>(length, 1), {uint8_t(0x80 | ch), uint8_t(key), 64}, 0);
  }
  void control(uint8_t ch, uint32_t tick, int controller, int value) {
    add(tick, {uint8_t(0xB0 | ch), uint8_t(controller), uint8_t(std::clamp(value, 0, 127))});
  }
  void bend(uint8_t ch, uint32_t tick, int value) {
    int v = std::clamp(value + 8192, 0, 16383);
    add(tick, {uint8_t(0xE0 | ch), uint8_t(v & 0x7F), uint8_t(v >> 7)});
  }
  Fixtures::MidiTrack track(uint32_t endTick) {
    std::stable_sort(events.begin(), events.end(), [endTick](const Event& a, const Event& b) {
      uint32_t ta = std::min(a.tick, endTick), tb = std::min(b.tick, endTick);
      return ta != tb ? ta < tb : a.order < b.order;
    });
    Fixtures::MidiTrack t;
    uint32_t now = 0;
    // Nothing starts after the end, and every note stops by then: a renderer may
    // play on for as long as a note sounds.
    for (const Event& e : events) {
      if (e.tick >= endTick && e.order != 0) continue;
      uint32_t tick = std::min(e.tick, endTick);
      t.event(tick - now, e.bytes);
      now = tick;
    }
    t.end(endTick - now);
    return t;
  }
};

// The chord of each bar, as semitones above the section's key: I vi IV V.
const int chords[4][3] = {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}};
const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
const int sectionKey[sections] = {0, 0, 0};

enum Role { bass, chordTrack, melody, arpeggio, pad, stabs };

void drums(Timeline& t, int part, uint32_t bars, Random& rnd) {
  for (uint32_t b = 0; b < bars; ++b) {
    uint32_t at = b * bar;
    for (int e = 0; e < 8; ++e) {
      uint32_t tick = at + uint32_t(e) * beat / 2;
      int v = rnd.range(70, 120);
      if (part == 0) {
        if (e == 0 || e == 4 || (e == 5 && b % 2)) t.note(drumChannel, tick, beat / 4, 36, v);
        if (e == 2 || e == 6) t.note(drumChannel, tick, beat / 4, b % 4 == 3 ? 40 : 38, v);
        if (e == 7 && b % 8 == 7) t.note(drumChannel, tick, beat / 4, 39, v);
      } else if (part == 1) {
        int key = e == 7 ? 46 : (b / 4) % 3 == 2 ? 51 : 42;
        t.note(drumChannel, tick, beat / 4, key, v - 20);
        if (e % 2) t.note(drumChannel, tick + beat / 4, beat / 8, 44, v - 30);
      } else {
        if (b % 8 == 0 && e == 0) t.note(drumChannel, tick, beat, 49, 110);
        if (b % 4 == 3 && e >= 4) {
          const int toms[] = {50, 48, 47, 45, 43, 41};
          t.note(drumChannel, tick, beat / 4, toms[(e - 4) % 6], v);
          t.note(drumChannel, tick + beat / 4, beat / 4, toms[(e - 2) % 6], v - 10);
        }
        if (e % 2 == 1) t.note(drumChannel, tick, beat / 4, (b / 2) % 2 ? 54 : 70, v - 30);
        if (b % 2 == 1 && e == 3) t.note(drumChannel, tick, beat / 4, b % 6 == 1 ? 56 : 75, v - 20);
      }
    }
  }
}

void melodic(Timeline& t, uint8_t ch, Role role, int m, uint32_t bars, uint32_t barsPerSection, uint32_t offset,
             Random& rnd) {
  for (uint32_t b = 0; b < bars; ++b) {
    int section = std::min(int(b / barsPerSection), sections - 1);
    uint32_t at = b * bar + offset;
    // Every channel starts with its own program; at each later section about
    // half of them change to another.
    int programSection = (section + int(ch)) % 2 ? section - 1 : section;
    if (b % barsPerSection == 0) {
      int program = (int(ch) * 8 + std::max(programSection, 0) * 3) % 120;
      t.add(at, {uint8_t(0xC0 | ch), uint8_t(program)});
      t.control(ch, at, 7, 80 + (m * 7) % 40);
      t.control(ch, at, 10, (m * 37) % 128);
      t.control(ch, at, 11, 127);
      t.control(ch, at, 1, 0);
      t.bend(ch, at, 0);
    }
    int key = 60 + sectionKey[section];
    const int* chord = chords[b % 4];
    int v = rnd.range(70, 115);
    switch (role) {
      case bass:
        for (int e = 0; e < 8; ++e)
          t.note(ch, at + uint32_t(e) * beat / 2, beat * 2 / 5, key - 24 + chord[0] + (e % 4 == 3 ? 7 : 0),
                 v + (e % 2 ? -15 : 0));
        t.control(ch, at + beat * 2, 10, 40 + int(b % 5) * 10);
        break;
      case chordTrack:
        for (int e = 0; e < 4; ++e)
          for (int n = 0; n < 3; ++n) t.note(ch, at + uint32_t(e) * beat, beat * 9 / 10, key + chord[n], v - 10);
        t.control(ch, at + beat, 11, 90 + int(b % 4) * 12);
        break;
      case melody:
        for (uint32_t tick = at; tick < at + bar;) {
          uint32_t len = rnd.range(0, 2) ? beat / 2 : beat;
          int degree = rnd.range(0, 9);
          int note = key + 12 + scale[degree % 7] + 12 * (degree / 7);
          t.note(ch, tick, len * 9 / 10, note, rnd.range(75, 120));
          if (len == beat && rnd.range(0, 2) == 0) {
            for (uint32_t s = 0; s <= 8; ++s) t.bend(ch, tick + s * beat / 16, int(s <= 4 ? s : 8 - s) * 600);
          }
          if (len == beat) t.add(tick + beat / 3, {uint8_t(0xD0 | ch), uint8_t(rnd.range(40, 100))});
          tick += len;
        }
        break;
      case arpeggio:
        for (int e = 0; e < 16; ++e)
          t.note(ch, at + uint32_t(e) * beat / 4, beat / 5, key + chord[e % 3] + (e % 4 == 3 ? 12 : 0), v - 20);
        break;
      case pad:
        for (int n = 0; n < 3; ++n) t.note(ch, at, bar - beat / 8, key - 12 + chord[n], v - 25);
        for (uint32_t s = 0; s < 16; ++s) {
          t.control(ch, at + s * beat / 4, 1, int(s) * 8);
          t.control(ch, at + s * beat / 4 + beat / 8, 11, 70 + int(s % 8) * 7);
        }
        break;
      case stabs:
        for (int e = 1; e < 8; e += 2)
          for (int n = 0; n < 2; ++n) t.note(ch, at + uint32_t(e) * beat / 2, beat / 5, key + 7 + chord[n], v);
        break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: mkdensesong FILE [SECONDS]\n");
    return 2;
  }
  int seconds = argc == 3 ? std::atoi(argv[2]) : 180;
  if (seconds < 6) {
    std::fprintf(stderr, "mkdensesong: at least 6 seconds\n");
    return 2;
  }
  uint32_t bars = uint32_t(seconds) / 2;  // 2 s a bar at 120 beats a minute
  uint32_t barsPerSection = std::max<uint32_t>(1, bars / sections);
  uint32_t endTick = bars * bar;
  std::vector<Fixtures::MidiTrack> tracks;
  Fixtures::MidiTrack conductor;
  conductor.tempo(0, tempo).end(endTick);
  tracks.push_back(conductor);
  Random rnd{12345};
  for (int part = 0; part < 3; ++part) {
    Timeline t;
    drums(t, part, bars, rnd);
    tracks.push_back(t.track(endTick));
  }
  const uint8_t channels[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
  // The last six tracks double the part of the first six on their channels, a
  // sixteenth later.
  for (int m = 0; m < 21; ++m) {
    Timeline t;
    melodic(t, channels[m % 15], Role(m % 15 % 6), m, bars, barsPerSection, m >= 15 ? beat / 4 : 0, rnd);
    tracks.push_back(t.track(endTick));
  }
  return Fixtures::writeMidi(argv[1], 1, division, tracks) ? 0 : 1;
}
