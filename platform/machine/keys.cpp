/*
 * Turns a key, given as a NamedKey, a typed character or a name such as "Ctrl-F1", into the 16-bit
 * pair the BIOS reports. keyByName peels the modifier prefixes off into bits and passes the rest
 * to namedKeyPair or charKeyPair. charKeyPair in turn sends blanks and the control characters of
 * Enter, Tab, Esc and Backspace to namedKeyPair, so that Enter gives one pair by name or as a
 * typed character. The functions keep no state and work from constant tables.
 */
#include "platform/machine/keys.h"

#include <cctype>
#include <string>

namespace machine {

namespace {

// One key's scan codes, a column for each modifier state. The cursor keys have the same code in
// plain and shift, so Shift-Up cannot be told from Up by its pair, while F1 gives 0x3B plain and
// 0x54 shifted.
struct ExtendedScans {
  uint8_t plain, shift, ctrl, alt;
};

// Up .. F12 in the order of NamedKey.
const ExtendedScans extendedScans[] = {
    {0x48, 0x48, 0x8D, 0x98}, {0x50, 0x50, 0x91, 0xA0}, {0x4B, 0x4B, 0x73, 0x9B},
    {0x4D, 0x4D, 0x74, 0x9D}, {0x47, 0x47, 0x77, 0x97}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x49, 0x49, 0x84, 0x99}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3}, {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69},
    {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C},
    {0x40, 0x59, 0x63, 0x6D}, {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F},
    {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B},
    {0x86, 0x88, 0x8A, 0x8C},
};

// Scan codes of the printable ASCII characters on the US layout, from blank on.
const uint8_t printableScans[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,
};

uint16_t pair(uint8_t scan, uint8_t ch) { return uint16_t(scan << 8 | ch); }

// 'a' (0x61) reads entry 65, which is 0x1E, and 'A' reads the same code from entry 33. The bounds
// keep the index inside the 95 entries.
uint8_t scanOf(uint8_t ch) { return ch >= 0x20 && ch < 0x7F ? printableScans[ch - 0x20] : 0; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts keep bytes above 0x7F from reaching tolower as negative values, for which it is
  // undefined.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  return true;
}

struct KeyName {
  const char* name;
  NamedKey key;
};

const KeyName keyNames[] = {
    {"Up", NamedKey::Up},       {"Down", NamedKey::Down},
    {"Left", NamedKey::Left},   {"Right", NamedKey::Right},
    {"Home", NamedKey::Home},   {"End", NamedKey::End},
    {"PgUp", NamedKey::PgUp},   {"PgDn", NamedKey::PgDn},
    {"Ins", NamedKey::Ins},     {"Del", NamedKey::Del},
    {"F1", NamedKey::F1},       {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},       {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},       {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},       {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},       {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},     {"F12", NamedKey::F12},
    {"Enter", NamedKey::Enter}, {"Esc", NamedKey::Esc},
    {"Tab", NamedKey::Tab},     {"Backspace", NamedKey::Backspace},
    {"Space", NamedKey::Space},
};

}  // namespace

// The switch answers the keys that have a character of their own; the others fall through to the
// table and report character 0.
uint16_t namedKeyPair(NamedKey key, int mods) {
  switch (key) {
    case NamedKey::Enter:
      if (mods & modAlt) return pair(0x1C, 0);
      return pair(0x1C, (mods & modCtrl) ? 0x0A : 0x0D);
    case NamedKey::Esc: return (mods & modAlt) ? pair(0x01, 0) : pair(0x01, 0x1B);
    case NamedKey::Tab:
      if (mods & modAlt) return pair(0xA5, 0);
      if (mods & modCtrl) return pair(0x94, 0);
      return (mods & modShift) ? pair(0x0F, 0) : pair(0x0F, 0x09);
    case NamedKey::Backspace:
      if (mods & modAlt) return pair(0x0E, 0);
      return pair(0x0E, (mods & modCtrl) ? 0x7F : 0x08);
    case NamedKey::Space: return pair(0x39, 0x20);
    default: break;
  }
  // The enum value is the row number, so the enumerators Up to F12 and the 22 rows must stay in
  // step. F1 is 10 and reads row 10; with Ctrl it gives 0x5E00.
  const ExtendedScans& s = extendedScans[int(key)];
  if (mods & modAlt) return pair(s.alt, 0);
  if (mods & modCtrl) return pair(s.ctrl, 0);
  if (mods & modShift) return pair(s.shift, 0);
  return pair(s.plain, 0);
}

uint16_t charKeyPair(uint8_t ch, int mods) {
  if (ch == ' ') return namedKeyPair(NamedKey::Space, mods);
  // The limit keeps this to ASCII letters, since isalpha may accept higher bytes in some locales.
  bool letter = std::isalpha(ch) && ch < 0x80;
  if (mods & modAlt) {
    if (letter) return pair(scanOf(ch), 0);
    // The codes run on from 0x78 for '1', so '3' gives 0x7A00 and '9' gives 0x8000; '0' follows as
    // 0x81, in the order of the key row.
    if (ch >= '1' && ch <= '9') return pair(uint8_t(0x78 + ch - '1'), 0);
    if (ch == '0') return pair(0x81, 0);
    if (ch == '-') return pair(0x82, 0);
    if (ch == '=') return pair(0x83, 0);
    return 0;
  }
  if (mods & modCtrl) {
    // The low five bits of the letter make the control character: 'c' becomes 0x43 & 0x1F = 3,
    // with scan code 0x2E the pair 0x2E03.
    if (letter) return pair(scanOf(ch), uint8_t(std::toupper(ch) & 0x1F));
    switch (ch) {
      case '[': return pair(0x1A, 0x1B);
      case '\\': return pair(0x2B, 0x1C);
      case ']': return pair(0x1B, 0x1D);
      case '6': return pair(0x07, 0x1E);
      case '-': return pair(0x0C, 0x1F);
      case '2':
      case '@': return pair(0x03, 0);
      default: return 0;
    }
  }
  // Shift changes letters only. A digit or sign is taken as given, so a shifted sign such as '!'
  // has to be passed as itself.
  if ((mods & modShift) && letter) ch = uint8_t(std::toupper(ch));
  // A control character without a key of its own is traced back to its letter: 3 + 0x60 is 'c',
  // which gives 0x2E03, the same pair as 'c' with modCtrl.
  if (ch >= 1 && ch <= 26) {
    switch (ch) {
      case 0x08: return namedKeyPair(NamedKey::Backspace, 0);
      case 0x09: return namedKeyPair(NamedKey::Tab, 0);
      // A line feed is kept apart from a carriage return: it reads as Ctrl-Enter, 0x1C0A, not as
      // 0x1C0D.
      case 0x0A: return namedKeyPair(NamedKey::Enter, modCtrl);
      case 0x0D: return namedKeyPair(NamedKey::Enter, 0);
      default: return pair(scanOf(uint8_t(ch + 0x60)), ch);
    }
  }
  switch (ch) {
    case 0x1B: return namedKeyPair(NamedKey::Esc, 0);
    case 0x1C: return pair(0x2B, ch);
    case 0x1D: return pair(0x1B, ch);
    case 0x1E: return pair(0x07, ch);
    case 0x1F: return pair(0x0C, ch);
    // Terminals commonly send 0x7F for the Backspace key, so it gives the plain key's 0x0E08, not
    // the 0x7F of Ctrl-Backspace.
    case 0x7F: return namedKeyPair(NamedKey::Backspace, 0);
    default: return pair(scanOf(ch), ch);
  }
}

bool keyByName(std::string_view name, uint16_t& result) {
  int mods = 0;
  for (;;) {
    // Prefixes may come in any order. The size tests demand something after the prefix, so
    // "Ctrl--" leaves "-" as the key, and a bare "Ctrl-" is not cut down to an empty name.
    if (name.size() > 6 && equalsIgnoringCase(name.substr(0, 6), "Shift-")) {
      mods |= modShift;
      name.remove_prefix(6);
    } else if (name.size() > 5 && equalsIgnoringCase(name.substr(0, 5), "Ctrl-")) {
      mods |= modCtrl;
      name.remove_prefix(5);
    } else if (name.size() > 4 && equalsIgnoringCase(name.substr(0, 4), "Alt-")) {
      mods |= modAlt;
      name.remove_prefix(4);
    } else {
      break;
    }
  }
  for (const KeyName& k : keyNames) {
    if (equalsIgnoringCase(name, k.name)) {
      result = namedKeyPair(k.key, mods);
      return result != 0;
    }
  }
  // Unlike the names above, a single character keeps its case: "a" and "A" give different pairs.
  if (name.size() == 1 && uint8_t(name[0]) >= 0x20 && uint8_t(name[0]) < 0x7F) {
    result = charKeyPair(uint8_t(name[0]), mods);
    // A combination that reports nothing, such as "Alt-!", fails like an unknown name, but with
    // result already set to 0.
    return result != 0;
  }
  return false;
}

}  // namespace machine
