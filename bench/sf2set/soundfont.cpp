/*
 * Parses a SoundFont held in memory into presets, instruments, sample headers and 16-bit data. The
 * RIFF chunks are split at the top level and then inside the sdta and pdta lists; the chunks are
 * views into the caller's bytes, and records are decoded from them in place. Samples are read
 * before instruments and instruments before presets, because each zone's link is checked against
 * the size of the list it points into. On failure the result may be partly filled.
 */
#include "bench/sf2set/soundfont.h"

#include <algorithm>
#include <cstring>

namespace Sf2 {

namespace {

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Bytes are joined in little-endian order, whatever the host's order or the pointer's alignment.
// The casts come before the shifts so that a high top byte can't overflow a signed int.
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// A name may fill all 20 bytes without a closing zero, so the length is bounded too. Bytes outside
// printable ASCII become '?'.
std::string fixedName(const uint8_t* p) {
  std::string s;
  for (int i = 0; i < 20 && p[i]; ++i) s += char(p[i] >= 32 && p[i] < 127 ? p[i] : '?');
  return s;
}

// Points into the file's bytes and owns nothing.
struct Chunk {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// The sub-chunks of one LIST body, by their four-character ids.
struct ChunkList {
  std::vector<std::pair<std::string, Chunk>> items;
  const Chunk* find(const char* id) const {
    for (const auto& [name, chunk] : items)
      if (name == id) return &chunk;
    return nullptr;
  }
};

bool readChunks(const uint8_t* p, size_t size, ChunkList& out) {
  size_t pos = 0;
  while (size - pos >= 8) {
    uint32_t len = u32(p + pos + 4);
    // The loop condition guarantees 8 bytes for the header, so this subtraction can't wrap.
    if (len > size - pos - 8) return false;
    out.items.push_back({std::string(reinterpret_cast<const char*>(p + pos), 4), {p + pos + 8, len}});
    // Chunks are padded to an even length: one of 5 bytes moves the position by 8 + 5 + 1 = 14.
    pos += 8 + len + (len & 1);
    // The last chunk may lack its pad byte. Without this cut, `size - pos` would wrap and the loop
    // would run past the end.
    if (pos > size) pos = size;
  }
  return true;
}

// A list of fixed-size records that ends with a terminal record.
bool records(const ChunkList& pdta, const char* id, size_t recordSize, Chunk& out, size_t& count) {
  const Chunk* c = pdta.find(id);
  // Two records are the minimum, one real and one terminal. The count returned includes the
  // terminal one.
  if (!c || c->size % recordSize || c->size / recordSize < 2) return false;
  out = *c;
  count = c->size / recordSize;
  return true;
}

// Bag records [first, last) into zones with their generators; a zone whose last
// generator is `terminal` links to that generator's index, below `linkCount`.
bool readZones(const Chunk& bags, size_t bagCount, const Chunk& gens, size_t genCount, size_t first,
               size_t last, uint16_t terminal, size_t linkCount, std::vector<Zone>& zones) {
  // `last` itself must be a record, because each zone's generators end where the next bag's begin.
  // Equal bounds are valid and give no zones.
  if (first > last || last >= bagCount) return false;
  for (size_t b = first; b < last; ++b) {
    // Bags that start at generators 0, 3 and 5 describe two zones, with generators 0 to 2 and 3 to
    // 4.
    size_t g0 = u16(bags.data + 4 * b), g1 = u16(bags.data + 4 * (b + 1));
    if (g0 > g1 || g1 >= genCount) return false;
    Zone z;
    for (size_t g = g0; g < g1; ++g) z.gens.push_back({u16(gens.data + 4 * g), u16(gens.data + 4 * g + 2)});
    // Only a link in the final position counts. It moves from the generators to `link`, and a zone
    // without one keeps -1, which marks it as global.
    if (!z.gens.empty() && z.gens.back().oper == terminal) {
      if (z.gens.back().amount >= linkCount) return false;
      z.link = z.gens.back().amount;
      z.gens.pop_back();
    }
    zones.push_back(std::move(z));
  }
  return true;
}

}  // namespace

bool readSoundFont(const std::vector<uint8_t>& bytes, SoundFont& font, std::string& error) {
  font = SoundFont{};
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "sfbk", 4)) {
    error = "not a RIFF sfbk file";
    return false;
  }
  size_t riffSize = u32(bytes.data() + 4);
  size_t bodySize = std::min(bytes.size() - 8, riffSize) - 4;
  ChunkList top;
  if (!readChunks(bytes.data() + 12, bodySize, top)) {
    error = "damaged RIFF chunk list";
    return false;
  }
  ChunkList sdta, pdta;
  for (const auto& [id, chunk] : top.items) {
    if (id != "LIST" || chunk.size < 4) continue;
    std::string form(reinterpret_cast<const char*>(chunk.data), 4);
    ChunkList* target = form == "sdta" ? &sdta : form == "pdta" ? &pdta : nullptr;
    if (target && !readChunks(chunk.data + 4, chunk.size - 4, *target)) {
      error = "damaged " + form + " list";
      return false;
    }
  }
  const Chunk* smpl = sdta.find("smpl");
  if (!smpl) {
    error = "no smpl chunk";
    return false;
  }
  // An odd last byte is dropped.
  font.data.resize(smpl->size / 2);
  for (size_t i = 0; i < font.data.size(); ++i) font.data[i] = int16_t(u16(smpl->data + 2 * i));

  Chunk phdr, pbag, pgen, inst, ibag, igen, shdr;
  size_t nPhdr, nPbag, nPgen, nInst, nIbag, nIgen, nShdr;
  if (!records(pdta, "phdr", 38, phdr, nPhdr) || !records(pdta, "pbag", 4, pbag, nPbag) ||
      !records(pdta, "pgen", 4, pgen, nPgen) || !records(pdta, "inst", 22, inst, nInst) ||
      !records(pdta, "ibag", 4, ibag, nIbag) || !records(pdta, "igen", 4, igen, nIgen) ||
      !records(pdta, "shdr", 46, shdr, nShdr)) {
    error = "missing or damaged pdta chunk";
    return false;
  }
  // The terminal record isn't a sample, so the loop stops before it.
  for (size_t i = 0; i + 1 < nShdr; ++i) {
    const uint8_t* r = shdr.data + 46 * i;
    SampleHeader s;
    s.name = fixedName(r);
    s.start = u32(r + 20);
    s.end = u32(r + 24);
    s.loopStart = u32(r + 28);
    s.loopEnd = u32(r + 32);
    s.rate = u32(r + 36);
    s.originalPitch = r[40];
    s.pitchCorrection = int8_t(r[41]);
    s.link = u16(r + 42);
    s.type = u16(r + 44);
    font.samples.push_back(s);
  }
  for (size_t i = 0; i + 1 < nInst; ++i) {
    Instrument in;
    in.name = fixedName(inst.data + 22 * i);
    // An instrument's bags end at the next record's first bag. For the last real instrument that
    // next record is the terminal one, so the read stays inside the chunk.
    if (!readZones(ibag, nIbag, igen, nIgen, u16(inst.data + 22 * i + 20), u16(inst.data + 22 * (i + 1) + 20),
                   sampleID, font.samples.size(), in.zones)) {
      error = "damaged instrument " + in.name;
      return false;
    }
    font.instruments.push_back(std::move(in));
  }
  for (size_t i = 0; i + 1 < nPhdr; ++i) {
    const uint8_t* r = phdr.data + 38 * i;
    Preset p;
    p.name = fixedName(r);
    p.program = u16(r + 20);
    p.bank = u16(r + 22);
    // The preset's bag range also ends at the next header's bag index, 38 bytes further on.
    if (!readZones(pbag, nPbag, pgen, nPgen, u16(r + 24), u16(r + 38 + 24), instrument, font.instruments.size(),
                   p.zones)) {
      error = "damaged preset " + p.name;
      return false;
    }
    font.presets.push_back(std::move(p));
  }
  return true;
}

}  // namespace Sf2
