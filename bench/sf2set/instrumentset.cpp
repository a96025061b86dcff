/*
 * Renders the voices that a SoundFont's presets play into WAV files and lays them out over the
 * keyboard in text PRG files. A run writes the silent sample first, then a melodic and a drum file
 * for each program from 0 to 127. For each key, voiceFor picks a voice and lineFor turns it into a
 * line, and the voice's shaped sample comes from a cache that the whole run shares, so keys and
 * programs that need the same sound use one WAV. Neighbouring keys with equal lines are merged.
 * The first failed write ends the run and leaves its reason in the writer.
 */
#include "bench/sf2set/instrumentset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "tools/wav/wavwriter.h"

namespace Sf2 {

namespace {

constexpr uint32_t acceptedRates[] = {11025, 22050, 44100};
constexpr int kernelHalfWidth = 16;   // zero crossings on each side
constexpr int kernelSteps = 512;      // table points per zero crossing
constexpr int residualLimit = 2;      // cents of tuning left as they are

// Timecents are a base-2 logarithm of time: 0 is 1 s, 1200 is 2 s and -1200 is 0.5 s. From -12000
// down the result stays at 1 ms.
double seconds(int timecents) { return timecents <= -12000 ? 0.001 : std::pow(2.0, timecents / 1200.0); }

// The smallest rate the renderer takes that keeps the sample's band, allowing a
// few percent of its top.
uint32_t targetRate(double rate) {
  // The table must stay in rising order, since the first match wins. A rate of 22700 needs at
  // least 22039 and gets 22050; 96000 matches nothing and falls through to the highest rate.
  for (uint32_t r : acceptedRates)
    if (r >= rate / 1.03) return r;
  return acceptedRates[2];
}

// A Hann-windowed sinc, tabled by distance in zero crossings.
const std::vector<double>& kernel() {
  static const std::vector<double> table = [] {
    // One of the two extra entries holds the outer edge of the window and the other stays zero, so
    // that interpolation at the edge still has a next point to read.
    std::vector<double> t(kernelHalfWidth * kernelSteps + 2, 0.0);
    // The centre is set by hand because the formula would divide zero by zero there.
    t[0] = 1.0;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
      double u = double(i) / kernelSteps;
      t[i] = std::sin(M_PI * u) / (M_PI * u) * (0.5 + 0.5 * std::cos(M_PI * u / kernelHalfWidth));
    }
    return t;
  }();
  return table;
}

// Point i of the voice (0 = its start) as a signal that repeats its loop forever
// and is silent outside its data.
int point(const SoundFont& font, const Voice& v, int64_t i) {
  if (i < 0) return 0;
  int64_t p = int64_t(v.start) + i;
  // With a loop from 100 to 150, position 160 reads 100 + 60 % 50 = 110. The remainder needs a
  // loop that isn't empty, which voiceFor ensures before it sets `looped`.
  if (v.looped && p >= v.loopEnd) p = v.loopStart + (p - v.loopStart) % (int64_t(v.loopEnd) - v.loopStart);
  return p < v.end ? font.data[size_t(p)] : 0;
}

// `count` output frames that read the voice `step` input points apart.
std::vector<int16_t> resample(const SoundFont& font, const Voice& v, double step, size_t count) {
  std::vector<int16_t> out(count);
  // At equal rates the points are copied unfiltered, which keeps the original values exactly.
  if (step == 1.0) {
    for (size_t j = 0; j < count; ++j) out[j] = int16_t(point(font, v, int64_t(j)));
    return out;
  }
  const std::vector<double>& k = kernel();
  // Reading faster than one point a frame would fold high frequencies back, so the cut-off drops
  // and the kernel widens. A step of 2 gives a cut-off of 0.5 and a reach of 32 input points on
  // each side.
  double fc = std::min(1.0, 1.0 / step);  // cut-off, as a part of the input band
  double reach = kernelHalfWidth / fc;
  for (size_t j = 0; j < count; ++j) {
    double x = double(j) * step;
    double acc = 0, sum = 0;
    for (int64_t i = int64_t(std::ceil(x - reach)); i <= int64_t(std::floor(x + reach)); ++i) {
      double u = std::abs(x - double(i)) * fc * kernelSteps;
      size_t at = size_t(u);
      if (at + 1 >= k.size()) continue;
      double w = k[at] + (k[at + 1] - k[at]) * (u - double(at));
      acc += w * point(font, v, i);
      // Points outside the data count here with their weight although they add only silence, so
      // the sound's edges fade instead of being boosted.
      sum += w;
    }
    // Dividing by the summed weights keeps the gain even, whatever the fraction between two
    // points.
    double s = sum > 0 ? acc / sum : 0;
    // The kernel has negative lobes, so a loud peak can overshoot the 16-bit range.
    out[j] = int16_t(std::clamp(std::lround(s), -32768L, 32767L));
  }
  return out;
}

int frames(double secs, uint32_t rate) { return int(std::lround(secs * rate)); }

}  // namespace

ShapedSample shapeSample(const SoundFont& font, const Voice& v, int residualCents) {
  ShapedSample s;
  // The residual tuning is applied by treating the data as if recorded at a higher rate. At 44100,
  // 50 cents give about 45390, so each output frame at 44100 moves 1.029 input points and the
  // pitch rises.
  double rate = font.samples[size_t(v.sample)].rate * std::pow(2.0, residualCents / 1200.0);
  // A header rate of 0 would make the step 0 and the divisions below meaningless.
  if (rate < 1) rate = 1;
  s.rate = targetRate(rate);
  double step = rate / s.rate;
  int attack = frames(std::min(seconds(v.attack), 1.5), s.rate);
  // Only 0.3 of the voice's decay and release times is used, and upper limits keep the WAV short.
  // A decay of 2 s becomes 0.6 s, which is 26460 frames at 44100.
  int decay = frames(std::min(0.3 * seconds(v.decay), 4.0), s.rate);
  int release = frames(std::clamp(0.3 * seconds(v.release), 0.005, 1.0), s.rate);
  // A sound whose sustain is 20 dB down or more decays to silence.
  bool decaying = v.sustain >= 200;
  s.attackFactor = 0;
  s.decayFactor = 1;
  if (v.looped && !decaying) {
    // The loop moves on by whole cycles to the first one after the attack, and the
    // release plays on through further cycles.
    int cycle = std::max(1, int(std::lround((v.loopEnd - v.loopStart) / step)));
    int loopStart = int(std::lround((v.loopStart - v.start) / step));
    // Whole cycles keep the loop in phase with the data. With an attack of 1000, a loop start of
    // 300 and a cycle of 200, four cycles are added and the loop starts at 1100.
    if (loopStart < attack) loopStart += (attack - loopStart + cycle - 1) / cycle * cycle;
    s.attackEnd = s.decayEnd = attack;
    s.loopStart = loopStart;
    s.loopEnd = s.sustainEnd = loopStart + cycle;
    s.releaseEnd = s.sustainEnd + release;
    s.sustainFactor = 1;
    s.releaseFactor = 0;
  } else {
    // A voice without a loop stops at the last frame that still reads its data: 1000 points at a
    // step of 2 end at frame 499.
    int last = v.looped ? attack + decay + release
                        : int(std::floor((v.end - v.start - 1) / step));
    if (decaying) {
      // Data without a loop may run out before the envelope does, so each position is cut to the
      // end, which also keeps attack, decay and release in order.
      s.releaseEnd = std::min(attack + decay + release, last);
      s.attackEnd = std::min(attack, s.releaseEnd);
      s.decayEnd = s.sustainEnd = std::min(attack + decay, s.releaseEnd);
      s.sustainFactor = s.releaseFactor = 0;
    } else {
      s.releaseEnd = last;
      s.attackEnd = s.decayEnd = std::min(attack, last);
      // The release takes the final frames of the sound. If the sound is too short for it, the
      // sustain ends where the attack does.
      s.sustainEnd = std::max(s.decayEnd, last - release);
      s.sustainFactor = s.releaseFactor = 1;
    }
  }
  // The extra frame makes releaseEnd a valid index into the data.
  s.frames = resample(font, v, step, size_t(s.releaseEnd) + 1);
  return s;
}

std::string keyName(int key) {
  static const char* const letters[] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
  return letters[key % 12] + std::to_string(key / 12);
}

// The order of the fields is the file format. writePrg also compares these strings to merge keys,
// so a field added here can split runs. A single key is written without a range, as in "c5 S00001
// c5 200 64".
std::string formatPrgLine(const PrgLine& l) {
  std::string s = keyName(l.lowKey);
  if (l.highKey > l.lowKey) s += "-" + keyName(l.highKey);
  s += " " + l.sampleName + " " + keyName(l.baseKey);
  for (int v : {l.baseVolume, l.basePanpot, l.velocitySens, l.pressureSens, l.expressionSens, l.releaseSens,
                l.bendRange, l.modSens, l.modRate, l.attackFactor, l.decayFactor, l.sustainFactor,
                l.releaseFactor, l.attackEnd, l.decayEnd, l.sustainEnd, l.releaseEnd, l.loopStart, l.loopEnd,
                l.bits, l.channels, l.rate})
    s += " " + std::to_string(v);
  return s;
}

namespace {

// Holds references to the caller's font and summary, so both must outlive it. A method that fails
// sets `error` before it returns.
struct SetWriter {
  const SoundFont& font;
  std::string root;
  SetSummary& summary;
  std::string error;
  std::map<std::string, std::pair<std::string, ShapedSample>> wavs;  // by voice, without its samples

  bool writeWav(const std::string& name, const ShapedSample& s) {
    if (!Fixtures::writeWav(root + "/WAV/" + name + ".WAV", 1, s.rate, 16, s.frames)) {
      error = "cannot write " + root + "/WAV/" + name + ".WAV";
      return false;
    }
    summary.wavFiles++;
    // A 44-byte header and two bytes for each mono frame.
    summary.wavBytes += 44 + 2 * s.frames.size();
    return true;
  }

  // The WAV for a voice, made on first use; nullptr after a write failure.
  const std::pair<std::string, ShapedSample>* wavFor(const Voice& v, int residual) {
    char key[200];
    // The text must contain each voice value that shapeSample uses, or different sounds would
    // share a WAV. Volume, pan and root key are left out because they only affect the PRG line.
    // Sustain counts only as above or below the threshold that shapeSample tests.
    std::snprintf(key, sizeof key, "%d %u %u %u %u %d %d %d %d %d %d", v.sample, v.start, v.end, v.loopStart,
                  v.loopEnd, int(v.looped), v.attack, v.decay, v.sustain >= 200, v.release, residual);
    auto it = wavs.find(key);
    if (it != wavs.end()) return &it->second;
    char name[16];
    // The number comes from the cache size before the insert, so names run from S00001 without
    // gaps.
    std::snprintf(name, sizeof name, "S%05d", int(wavs.size()) + 1);
    ShapedSample s = shapeSample(font, v, residual);
    if (!writeWav(name, s)) return nullptr;
    // Once the file is written only the positions and factors are needed, so the samples are freed
    // before the entry is cached.
    s.frames.clear();
    s.frames.shrink_to_fit();
    // Map entries don't move when others are inserted, so the returned pointer stays valid for the
    // whole run.
    return &wavs.emplace(key, std::make_pair(std::string(name), std::move(s))).first->second;
  }

  // A short silent sample for the keys of a drum kit that play nothing.
  PrgLine silence(int key) {
    PrgLine l;
    l.lowKey = l.highKey = key;
    l.sampleName = "SILENCE";
    // The base key stays at 60 unless the key is too far below it: key 0 gets 36.
    l.baseKey = std::clamp(60, key - 95, key + 36);
    // Byte offset of frame 63, the last of the 64 frames that run() writes to SILENCE.WAV. The
    // rate below must match that file too.
    l.releaseEnd = 126;
    l.rate = 22050;
    return l;
  }

  // Empty only when the voice's WAV could not be written.
  std::optional<PrgLine> lineFor(const Voice& v, int key) {
    PrgLine l;
    l.lowKey = l.highKey = key;
    int residual = 0;
    if (v.scaleTuning == 100) {
      // Tuning splits into whole keys, which move the base key, and a rest from -50 to 49 cents,
      // which goes into the WAV. 130 cents lower the base key by 1 and leave 30; -60 cents raise
      // it by 1 and leave 40.
      int whole = int(std::floor((v.tuneCents + 50) / 100.0));
      residual = v.tuneCents - 100 * whole;
      if (std::abs(residual) < residualLimit) residual = 0;
      l.baseKey = v.rootKey - whole;
    } else {
      // When pitch doesn't follow the keyboard by semitones, each key gets its own base key,
      // rounded to a whole semitone. With root 60, scale 50 and no tuning, key 72 should sound 6
      // semitones up, so its base key is 66.
      double semitones = ((key - v.rootKey) * v.scaleTuning + v.tuneCents) / 100.0;
      l.baseKey = key - int(std::lround(semitones));
    }
    // The renderer shifts a sample at most three octaves down and under eight up.
    l.baseKey = std::clamp(l.baseKey, std::max(0, key - 95), std::min(127, key + 36));
    const auto* wav = wavFor(v, residual);
    if (!wav) return std::nullopt;
    const ShapedSample& s = wav->second;
    l.sampleName = wav->first;
    l.baseVolume = std::clamp(int(std::lround(200 * std::pow(10.0, v.attenuation / 200.0))), 1, 1023);
    l.basePanpot = std::clamp(int(std::lround(64 - v.pan * 64 / 500.0)), 0, 127);
    l.attackFactor = s.attackFactor;
    l.decayFactor = s.decayFactor;
    l.sustainFactor = s.sustainFactor;
    l.releaseFactor = s.releaseFactor;
    // PRG positions count bytes of 16-bit mono data: frame 100 becomes 200, and -1 still means
    // none.
    auto bytes = [](int frame) { return frame < 0 ? -1 : 2 * frame; };
    l.attackEnd = bytes(s.attackEnd);
    l.decayEnd = bytes(s.decayEnd);
    l.sustainEnd = bytes(s.sustainEnd);
    l.releaseEnd = bytes(s.releaseEnd);
    l.loopStart = bytes(s.loopStart);
    l.loopEnd = bytes(s.loopEnd);
    l.rate = int(s.rate);
    return l;
  }

  const Preset* findPreset(int bank, int program) const {
    for (const Preset& p : font.presets)
      if (p.bank == bank && p.program == program) return &p;
    return nullptr;
  }

  // Falls back from bank 0 to the same program in another melodic bank, then to program 0, then to
  // the font's first preset. The result is null only for a font without presets.
  const Preset* melodicPreset(int program) const {
    if (const Preset* p = findPreset(0, program)) return p;
    for (const Preset& p : font.presets)
      if (p.bank < 128 && p.program == program) return &p;
    if (const Preset* p = findPreset(0, 0)) return p;
    return font.presets.empty() ? nullptr : &font.presets.front();
  }

  // A missing kit is replaced by kit 0. Without that one either the result is null, and writePrg
  // fills the file with silence.
  const Preset* drumPreset(int program) const {
    if (const Preset* p = findPreset(128, program)) return p;
    return findPreset(128, 0);
  }

  // One line per run of keys that play alike. A melodic key that the preset
  // leaves out plays the nearest key's sample; a drum key plays silence.
  bool writePrg(const std::string& name, const Preset* preset, bool drum) {
    // Voices for all keys are found first, because a gap may be filled from a key above it.
    std::array<std::optional<Voice>, 128> voices;
    if (preset)
      for (int k = 0; k < 128; ++k) voices[size_t(k)] = voiceFor(font, *preset, k, 100);
    std::vector<PrgLine> lines;
    for (int k = 0; k < 128; ++k) {
      const std::optional<Voice>* v = &voices[size_t(k)];
      // The search widens one key at a time and ends at the first voice found; at equal distance
      // the lower key wins. The borrowed voice is still pitched for key k.
      for (int d = 1; !drum && !*v && d < 128; ++d) {
        if (k - d >= 0 && voices[size_t(k - d)]) v = &voices[size_t(k - d)];
        else if (k + d < 128 && voices[size_t(k + d)]) v = &voices[size_t(k + d)];
      }
      PrgLine line = silence(k);
      if (*v) {
        auto made = lineFor(**v, k);
        if (!made) return false;
        line = *made;
      }
      PrgLine& last = lines.empty() ? line : lines.back();
      PrgLine probe = line;
      // The probe takes on the key range of the run so far, so the comparison sees only the other
      // fields. In a silent kit, keys 24 to 127 share base key 60 and merge, while the keys below
      // each keep a line.
      probe.lowKey = last.lowKey;
      probe.highKey = k - 1;
      if (!lines.empty() && formatPrgLine(probe) == formatPrgLine(last)) last.highKey = k;
      else lines.push_back(line);
    }
    std::string path = root + "/PRG/" + name + ".PRG";
    std::ofstream out(path, std::ios::binary);
    out << "# " << (preset ? preset->name : std::string("silence")) << "\r\n";
    for (const PrgLine& l : lines) out << formatPrgLine(l) << "\r\n";
    // Closing flushes the buffer, so the check below also catches a write that fails only at the
    // end.
    out.close();
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
    summary.prgFiles++;
    return true;
  }

  bool run() {
    ShapedSample quiet;
    quiet.rate = 22050;
    quiet.frames.assign(64, 0);
    if (!writeWav("SILENCE", quiet)) return false;
    for (int p = 0; p < 128; ++p) {
      if (!writePrg(std::to_string(p), melodicPreset(p), false)) return false;
      if (!writePrg("D" + std::to_string(p), drumPreset(p), true)) return false;
    }
    return true;
  }
};

}  // namespace

bool writeInstrumentSet(const SoundFont& font, const std::string& root, SetSummary& summary, std::string& error) {
  // Counts start afresh and, after a failure, tell how many files were written before it.
  summary = SetSummary{};
  SetWriter w{font, root, summary, {}, {}};
  bool ok = w.run();
  error = w.error;
  return ok;
}

}  // namespace Sf2
