/*
 * Turns a console font file into 256 bitmaps indexed by PC character code. The file is read whole
 * into memory, its first bytes choose one of two parsers, and both fill the same PsfFont
 * description of where glyphs lie and which characters they show. loadFontFile then picks a glyph
 * for each code through that description. textFont tries a list of files once and keeps the
 * outcome for the life of the process.
 */
#include "platform/graphics/font.h"

#include <zlib.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/machine/cp437.h"

namespace Graphics {

namespace {

bool readWholeFile(const std::string& hostPath, std::vector<uint8_t>& data) {
  // gzread passes an uncompressed file through unchanged.
  gzFile f = gzopen(hostPath.c_str(), "rb");
  if (!f) return false;
  data.clear();
  uint8_t chunk[16384];
  int n;
  while ((n = gzread(f, chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + n);
  // gzread gives 0 at the end of the data and a negative number on an error, so a damaged file is
  // refused.
  bool ok = n == 0;
  gzclose(f);
  return ok;
}

// The caller makes sure that four bytes exist at this offset.
uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24;
}

// Decodes one UTF-8 character at `at`; returns false at a malformed sequence.
bool nextUtf8(const std::vector<uint8_t>& d, size_t& at, size_t end, char32_t& c) {
  uint8_t b = d[at++];
  int more = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (more < 0) return false;
  // The mask keeps the lead byte's payload bits. For C3 A9, more is 1, C3 & 1F gives 3, and 3 << 6
  // | 29 gives E9.
  c = more == 0 ? b : b & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    if (at >= end || (d[at] & 0xC0) != 0x80) return false;
    c = c << 6 | (d[at++] & 0x3F);
  }
  return true;
}

struct PsfFont {
  size_t glyphCount = 0;
  size_t glyphBytes = 0;
  size_t glyphStart = 0;
  unsigned width = 0, height = 0;
  std::map<char32_t, size_t> unicode;  // first glyph that shows each character
  bool hasTable = false;
};

bool parsePsf1(const std::vector<uint8_t>& d, PsfFont& p) {
  uint8_t mode = d[2];
  p.height = d[3];
  p.width = 8;
  p.glyphBytes = p.height;
  p.glyphCount = (mode & 1) ? 512 : 256;
  p.glyphStart = 4;
  size_t at = p.glyphStart + p.glyphCount * p.glyphBytes;
  if (at > d.size()) return false;
  if (!(mode & 6)) return true;
  p.hasTable = true;
  // FFFF closes a glyph's list. A table that is cut short is still accepted, and the characters
  // not reached stay unmapped.
  for (size_t g = 0; g < p.glyphCount && at + 1 < d.size();) {
    char32_t c = d[at] | d[at + 1] << 8;
    at += 2;
    if (c == 0xFFFF) {
      ++g;
    } else if (c == 0xFFFE) {  // sequences follow up to the glyph's end
      while (at + 1 < d.size() && (d[at] | d[at + 1] << 8) != 0xFFFF) at += 2;
    } else {
      // emplace keeps an existing entry, so the first glyph listed for a character wins.
      p.unicode.emplace(c, g);
    }
  }
  return true;
}

bool parsePsf2(const std::vector<uint8_t>& d, PsfFont& p) {
  if (d.size() < 32) return false;
  uint32_t headerSize = le32(d, 8), flags = le32(d, 12);
  p.glyphCount = le32(d, 16);
  p.glyphBytes = le32(d, 20);
  p.height = le32(d, 24);
  p.width = le32(d, 28);
  p.glyphStart = headerSize;
  // These limits hold the product below to 2^28 bytes, so the size check cannot be defeated by
  // overflow.
  if (p.glyphCount > 65536 || p.glyphBytes > 4096) return false;
  size_t at = p.glyphStart + p.glyphCount * p.glyphBytes;
  if (at > d.size()) return false;
  if (!(flags & 1)) return true;
  p.hasTable = true;
  for (size_t g = 0; g < p.glyphCount && at < d.size();) {
    if (d[at] == 0xFF) {
      ++at;
      ++g;
    } else if (d[at] == 0xFE) {
      while (at < d.size() && d[at] != 0xFF) ++at;
    } else {
      char32_t c;
      // Malformed UTF-8 rejects the whole font.
      if (!nextUtf8(d, at, d.size(), c)) return false;
      p.unicode.emplace(c, g);
    }
  }
  return true;
}

Font builtInFont() {
  Font f;
  for (int code = 0; code < 256; ++code) {
    Glyph& g = f.glyphs[code];
    if (code == 0 || code == ' ' || code == 255) continue;
    if (code == 219) {
      g.fill(0xFF);
    } else {
      // A hollow box stands for every other character: 7E sets pixel columns 1 to 6, 42 only
      // columns 1 and 6.
      for (int r = 2; r <= 11; ++r) g[r] = (r == 2 || r == 11) ? 0x7E : 0x42;
    }
  }
  return f;
}

}  // namespace

bool loadFontFile(const std::string& hostPath, Font& font) {
  std::vector<uint8_t> d;
  if (!readWholeFile(hostPath, d) || d.size() < 4) return false;
  PsfFont p;
  bool ok = false;
  if (d[0] == 0x36 && d[1] == 0x04) ok = parsePsf1(d, p);
  else if (d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) ok = parsePsf2(d, p);
  // Narrow cells use one byte per row, so fewer than 14 bytes could not hold the rows copied
  // below.
  if (!ok || p.width != glyphWidth || p.height != glyphHeight || p.glyphBytes < glyphHeight) return false;
  Font result;
  for (int code = 0; code < 256; ++code) {
    // Without a Unicode table the glyphs are taken to be in PC code order already.
    size_t index = code;
    if (p.hasTable) {
      auto it = p.unicode.find(machine::cp437ToUnicode(uint8_t(code)));
      if (it == p.unicode.end()) it = p.unicode.find(U'?');
      if (it == p.unicode.end()) continue;  // leaves the glyph blank
      index = it->second;
    }
    if (index >= p.glyphCount) continue;
    const uint8_t* g = &d[p.glyphStart + index * p.glyphBytes];
    for (int r = 0; r < glyphHeight; ++r) result.glyphs[code][r] = g[r];
  }
  result.source = hostPath;
  // Assigned only now, so a failed load leaves the caller's font unchanged.
  font = result;
  return true;
}

const Font& textFont() {
  // Initialised on the first call only; a later change of QL_FONT has no effect.
  static const Font font = [] {
    Font f;
    std::vector<std::string> candidates;
    if (const char* named = std::getenv("QL_FONT"); named && *named) candidates.push_back(named);
    for (const char* name : {"Uni2-VGA14", "Lat15-VGA14", "Uni1-VGA14", "Uni2-Fixed14", "Lat15-Fixed14"})
      candidates.push_back(std::string("/usr/share/consolefonts/") + name + ".psf.gz");
    for (const auto& c : candidates)
      if (loadFontFile(c, f)) return f;
    return builtInFont();
  }();
  return font;
}

}  // namespace Graphics
