// mkbenchsong ROOT [SECONDS]: writes a long benchmark song into a suite tree: five
// sampled instruments in WAV\ (all sample formats, loops, envelopes) and
// LST\BENCH.LST, 64 seconds (or SECONDS) of notes on 40 keys with pressure, volume, pan, expression,
// vibrato, bends and releases. The song is the same on every run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/lst/lstwriter.h"
#include "tools/wav/wavwriter.h"

namespace {

// Length of the song in milliseconds; main replaces it before any notes are made when SECONDS is
// given.
int32_t songMs = 64000;

// One instrument: the format of its WAV file, the tone in it and the keys it plays. The keys are
// the LST groups that main writes for it.
struct Voice {
  const char* name;
  int channels;
  uint32_t rate;
  int bits;
  double hz;
  double seconds;
  bool loop;
  int baseKey;
  std::vector<int> keys;
};

// A plucked tone: a few harmonics under a decaying envelope.
std::vector<int16_t> tone(const Voice& v) {
  const uint32_t frames = uint32_t(v.seconds * v.rate);
  std::vector<int16_t> s;
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = double(i) / v.rate;
    // The decay is scaled by the length of the tone, so every voice ends at e^-1.5, about 0.22 of
    // its starting level, however long it is.
    const double decay = std::exp(-1.5 * t / v.seconds);
    double x = 0;
    // Harmonic h has amplitude 1/h^2. The four add up to at most 1.43, and 18000 * 1.43 is about
    // 25700, which stays inside int16_t.
    for (int h = 1; h <= 4; ++h) x += std::sin(2 * M_PI * v.hz * h * t) / (h * h);
    for (int c = 0; c < v.channels; ++c)
      s.push_back(int16_t(std::lround(18000 * decay * x * (c == 0 ? 1.0 : 0.8))));
  }
  return s;
}

// A fixed pseudo-random sequence.
uint32_t state = 12345;
// Returns 0 to range - 1; range must be positive. The state wraps modulo 2^32, and the low 8 bits
// are dropped because they repeat with short periods. Each call advances the shared state, so
// adding, removing or reordering a call changes everything in the song after it.
int next(int range) {
  state = state * 1103515245u + 12345u;
  return int((state >> 8) % uint32_t(range));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: mkbenchsong ROOT [SECONDS]\n");
    return 2;
  }
  const std::string root = argv[1];
  if (argc == 3) songMs = int32_t(std::atoi(argv[2])) * 1000;
  // Notes start before songMs - 3000, so a shorter song would leave little or no room for them.
  if (songMs < 4000) {
    std::fprintf(stderr, "mkbenchsong: a song of at least 4 seconds\n");
    return 2;
  }
  const std::vector<Voice> voices = {
      {"PIANO", 1, 44100, 16, 261.63, 2.0, true, 60, {48, 52, 55, 60, 62, 64, 67, 72, 76}},
      {"STRINGS", 2, 44100, 16, 196.0, 3.0, true, 55, {43, 50, 55, 59, 62, 67, 71, 74}},
      {"BASS", 1, 22050, 8, 65.41, 1.5, false, 36, {24, 28, 31, 36, 38, 40, 43}},
      {"BELL", 1, 22050, 16, 523.25, 2.0, false, 72, {69, 72, 74, 77, 79, 81, 84, 88}},
      {"ORGAN", 2, 11025, 8, 130.81, 1.0, true, 48, {36, 41, 46, 53, 58, 65, 70, 77}},
  };
  Fixtures::LstWriter lst(songMs);
  for (const Voice& v : voices) {
    const std::vector<int16_t> samples = tone(v);
    // Creates the file but not its directory: ROOT/WAV, and ROOT/LST further down, must already
    // exist.
    if (!Fixtures::writeWav(root + "/WAV/" + v.name + ".WAV", v.channels, v.rate, v.bits, samples)) {
      std::fprintf(stderr, "mkbenchsong: cannot write %s\n", v.name);
      return 1;
    }
    // The sample count already covers all channels, so this is the size of the WAV data. Envelope
    // and loop positions below are byte offsets into it.
    const int32_t bytes = int32_t(samples.size()) * v.bits / 8;
    const int32_t frame = v.channels * v.bits / 8;
    Fixtures::LstInstrument inst;
    inst.sampleName = v.name;
    inst.baseKey = v.baseKey;
    inst.baseVolume = 200;
    inst.basePanpot = 30 + next(68);
    inst.velocitySens = 90;
    inst.pressureSens = 30;
    inst.expressionSens = 40;
    inst.releaseSens = 50;
    inst.bendRange = 2 + next(11);
    inst.modSens = 40;
    inst.modRate = 5 + next(3);
    inst.attackFactor = 0;
    inst.decayFactor = 2;
    inst.sustainFactor = 1;
    inst.releaseFactor = 0;
    // Dividing and multiplying by the frame size rounds down to a whole frame. ORGAN has 22050
    // bytes and 2-byte frames: three quarters is 16537, which becomes 16536 for sustainEnd.
    inst.attackEnd = bytes / 100 / frame * frame;
    inst.decayEnd = bytes / 20 / frame * frame;
    inst.sustainEnd = bytes * 3 / 4 / frame * frame;
    inst.releaseEnd = bytes - frame;
    if (v.loop) {
      inst.loopStart = bytes / 4 / frame * frame;
      // The loop ends on the last byte before a frame boundary: PIANO has 176400 bytes, so its
      // loop runs from 44100 to 88199. Voices without a loop keep the default of -1.
      inst.loopEnd = bytes / 2 / frame * frame - 1;
    }
    lst.instrument(inst);
    for (int key : v.keys) {
      lst.key(key);
      // A note lasts at most 300 + 2499 ms, so with the last start before songMs - 3000 its OFF
      // still falls inside the song.
      for (int32_t t = next(3000); t < songMs - 3000; t += 2500 + next(6000)) {
        const int32_t length = 300 + next(2500);
        lst.event(t, "ON", 40 + next(88));
        if (next(2)) lst.event(t, "VOL", 60 + next(60));
        if (next(2)) lst.event(t, "PAN", next(128));
        if (next(3) == 0) lst.event(t + length / 4, "PRS", next(128));
        if (next(3) == 0) lst.event(t + length / 3, "EXP", next(128));
        if (next(2)) lst.event(t + length / 2, "MOD", 20 + next(100));
        // Gives a bend from -8192 to 8191, centred on 0.
        if (next(3) == 0) lst.event(t + length * 2 / 3, "BND", next(16384) - 8192);
        lst.event(t + length, "OFF", next(128));
      }
    }
  }
  if (!lst.write(root + "/LST/BENCH.LST")) {
    std::fprintf(stderr, "mkbenchsong: cannot write the LST file\n");
    return 1;
  }
  return 0;
}
