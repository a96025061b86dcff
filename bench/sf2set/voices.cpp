/*
 * Works out the single voice that a preset plays for a key and velocity. A preset zone is matched
 * first, then a zone of the instrument it links to; preset values are added to the instrument's,
 * and the sum becomes sample positions, pitch and envelope. At both levels a global zone lies
 * under the linked ones. Pan is the exception, averaged in a separate walk over all matching
 * layers. Zone links are used as indexes without a check here, so they must come from
 * readSoundFont.
 */
#include "bench/sf2set/voices.h"

#include <algorithm>
#include <array>

namespace Sf2 {

namespace {

using GenValues = std::array<int, genCount>;

GenValues instrumentDefaults() {
  GenValues v{};
  for (int g : {21, 23, 25, 26, 27, 28, 30, 33, 34, 35, 36, 38}) v[g] = -12000;
  v[8] = 13500;
  // A range keeps its low end in the low byte and its high end in the next, so this one covers 0
  // to 127.
  v[keyRange] = v[velRange] = 127 << 8;
  v[46] = v[47] = v[overridingRootKey] = -1;
  v[scaleTuning] = 100;
  return v;
}

// Reinterprets the 16 bits as signed: 0xFFCE is -50.
int signedAmount(const Generator& g) { return int16_t(g.amount); }

// A zone's values replace those already there instead of adding to them. Ranges stay unsigned
// because they are two packed bytes, and operators beyond the table are skipped.
void apply(const Zone& zone, GenValues& v) {
  for (const Generator& g : zone.gens)
    if (g.oper < genCount) v[g.oper] = g.oper == keyRange || g.oper == velRange ? g.amount : signedAmount(g);
}

// Both ends belong to the range: 0x3C24 spans 36 to 60.
bool inRange(int range, int value) { return value >= (range & 0xFF) && value <= (range >> 8 & 0xFF); }

bool covers(const GenValues& v, int key, int velocity) {
  return inRange(v[keyRange], key) && inRange(v[velRange], velocity);
}

// The global zone (when the first zone has no link) and the first linked zone that
// covers key and velocity, each on top of `base`.
const Zone* matchZone(const std::vector<Zone>& zones, const GenValues& base, int key, int velocity,
                      GenValues& global, GenValues& local) {
  global = base;
  // Only the first zone can be global; later zones without a link are passed over.
  if (!zones.empty() && zones.front().link < 0) apply(zones.front(), global);
  for (const Zone& z : zones) {
    if (z.link < 0) continue;
    // Each candidate starts again from the global values, so nothing from a rejected zone leaks
    // into the next.
    local = global;
    apply(z, local);
    if (covers(local, key, velocity)) return &z;
  }
  return nullptr;
}

uint32_t offsetPoint(uint32_t base, int fine, int coarse) {
  // Coarse offsets count 32768 points each: base 1000, fine -200 and coarse 1 give 33568. The
  // 64-bit sum lets a negative result be seen and raised to 0.
  int64_t p = int64_t(base) + fine + int64_t(coarse) * 32768;
  return uint32_t(std::max<int64_t>(p, 0));
}

// Layers that sound together (often the two halves of a stereo sound, at the
// preset or the instrument level) give their mean pan to the one sample kept.
int meanPan(const SoundFont& font, const Preset& preset, int key, int velocity) {
  GenValues zero{};
  zero[keyRange] = zero[velRange] = 127 << 8;
  GenValues pGlobal = zero;
  if (!preset.zones.empty() && preset.zones.front().link < 0) apply(preset.zones.front(), pGlobal);
  int sum = 0, layers = 0;
  for (const Zone& pz : preset.zones) {
    if (pz.link < 0) continue;
    GenValues p = pGlobal;
    apply(pz, p);
    if (!covers(p, key, velocity)) continue;
    const std::vector<Zone>& zones = font.instruments[size_t(pz.link)].zones;
    GenValues iGlobal = instrumentDefaults();
    if (!zones.empty() && zones.front().link < 0) apply(zones.front(), iGlobal);
    for (const Zone& z : zones) {
      if (z.link < 0) continue;
      GenValues v = iGlobal;
      apply(z, v);
      if (!covers(v, key, velocity)) continue;
      // Each layer is limited before averaging, as it would be when played. Layers at -500 and 500
      // give 0, and -500 with 100 gives -200.
      sum += std::clamp(v[pan] + p[pan], -500, 500);
      layers++;
    }
  }
  return layers ? sum / layers : 0;
}

}  // namespace

std::optional<Voice> voiceFor(const SoundFont& font, const Preset& preset, int key, int velocity) {
  // Preset values are offsets, so they start from zero and only the ranges start wide open.
  GenValues zero{};
  zero[keyRange] = zero[velRange] = 127 << 8;
  GenValues pGlobal, pLocal;
  const Zone* pz = matchZone(preset.zones, zero, key, velocity, pGlobal, pLocal);
  if (!pz) return std::nullopt;
  GenValues iGlobal, v;
  // Only the first matching preset zone is followed. If its instrument has no zone for the key and
  // velocity, the key has no voice.
  const Zone* iz = matchZone(font.instruments[size_t(pz->link)].zones, instrumentDefaults(), key, velocity, iGlobal, v);
  if (!iz) return std::nullopt;
  // Preset values add to the instrument's, except the ones the format keeps to
  // instruments.
  for (int g : {int(attackVolEnv), int(holdVolEnv), int(decayVolEnv), int(sustainVolEnv),
                int(releaseVolEnv), int(initialAttenuation), int(coarseTune), int(fineTune), int(scaleTuning)})
    v[g] += pLocal[g];

  const SampleHeader& s = font.samples[iz->link];
  Voice out;
  out.sample = iz->link;
  uint32_t size = uint32_t(font.data.size());
  // Start and end are cut to the data size, which lets later code index the data by any position
  // between them.
  out.start = std::min(offsetPoint(s.start, v[startAddrsOffset], v[startAddrsCoarseOffset]), size);
  out.end = std::min(offsetPoint(s.end, v[endAddrsOffset], v[endAddrsCoarseOffset]), size);
  if (out.end <= out.start) return std::nullopt;
  // Loop points are held inside the trimmed sample, so an offset can't move the loop outside the
  // data that is played.
  out.loopStart = std::clamp(offsetPoint(s.loopStart, v[startloopAddrsOffset], v[startloopAddrsCoarseOffset]),
                             out.start, out.end);
  out.loopEnd = std::clamp(offsetPoint(s.loopEnd, v[endloopAddrsOffset], v[endloopAddrsCoarseOffset]),
                           out.start, out.end);
  // Bit 0 of the mode turns looping on. The loop must span at least two points, and shapeSample
  // relies on it not being empty.
  out.looped = (v[sampleModes] & 1) && out.loopEnd > out.loopStart + 1;
  // The zone's root key wins if it is a valid key, then the sample's own pitch, then 60.
  out.rootKey = v[overridingRootKey] >= 0 && v[overridingRootKey] <= 127 ? v[overridingRootKey]
                : s.originalPitch <= 127                                   ? s.originalPitch
                                                                           : 60;
  out.scaleTuning = v[scaleTuning];
  // All in cents: coarse 1, fine -20 and a correction of 5 make 85.
  out.tuneCents = v[coarseTune] * 100 + v[fineTune] + s.pitchCorrection;
  out.attenuation = std::clamp(v[initialAttenuation], 0, 1440);
  // One side of a stereo pair plays in the middle: the set keeps mono samples.
  out.pan = (s.type & 6) ? 0 : meanPan(font, preset, key, velocity);
  out.attack = v[attackVolEnv];
  out.hold = v[holdVolEnv];
  out.decay = v[decayVolEnv];
  out.sustain = std::clamp(v[sustainVolEnv], 0, 1440);
  out.release = v[releaseVolEnv];
  return out;
}

}  // namespace Sf2
