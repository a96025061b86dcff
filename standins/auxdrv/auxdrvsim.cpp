/*
 * Answers driver calls from a small state file. Each accepted call loads all ten levels, carries
 * out one function, writes the levels back if it set one, and logs itself, so nothing is held in
 * memory between calls. load() and save() must agree on the layout: ten words, low byte first, 20
 * bytes in all.
 */
#include "standins/auxdrv/auxdrvsim.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace AuxDriverSim {

namespace {

const char tag[] = "QLAUXDRV";
const size_t tagSize = sizeof tag;  // with its 0 byte
const int levelCount = 10;          // sources 0..6, gain, bass, treble

// Levels: 0..6 volume sources, 7 gain, 8 bass, 9 treble.
struct Mixer {
  // The levels a call sees until a complete state file exists, since load() starts from them.
  uint16_t level[levelCount] = {0xC0C0, 0xC0C0, 0xC0C0, 0xC0C0, 0x0000, 0x8080, 0x8080,
                                0x0101, 0x8080, 0x8080};
};

std::string stateFile() {
  const char* v = std::getenv("QL_MIXER");
  return (v && *v) ? v : "/tmp/ql-mixer.dat";
}

Mixer load() {
  Mixer m;
  if (std::FILE* f = std::fopen(stateFile().c_str(), "rb")) {
    uint8_t b[levelCount * 2];
    // All or nothing: a missing file or one shorter than 20 bytes leaves every level at its
    // default.
    if (std::fread(b, 1, sizeof b, f) == sizeof b)
      for (int i = 0; i < levelCount; ++i) m.level[i] = uint16_t(b[2 * i] | (b[2 * i + 1] << 8));
    std::fclose(f);
  }
  return m;
}

void save(const Mixer& m) {
  if (std::FILE* f = std::fopen(stateFile().c_str(), "wb")) {
    uint8_t b[levelCount * 2];
    for (int i = 0; i < levelCount; ++i) {
      b[2 * i] = uint8_t(m.level[i]);
      b[2 * i + 1] = uint8_t(m.level[i] >> 8);
    }
    std::fwrite(b, 1, sizeof b, f);
    std::fclose(f);
  }
}

// Appends one line per call, as in "AUXDRV 6 0001 8080 -> 0000" for setting source 1. An unset or
// empty QL_TRACE turns logging off.
void trace(int function, const std::vector<uint16_t>& args, uint16_t result) {
  const char* path = std::getenv("QL_TRACE");
  if (!path || !*path) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "AUXDRV %d", function);
    for (uint16_t a : args) std::fprintf(f, " %04X", a);
    std::fprintf(f, " -> %04X\n", result);
    std::fclose(f);
  }
}

// A BLASTER text is accepted when it names a base port A2x0 (x = 1..8) and an
// interrupt; the other fields are not checked.
bool blasterValid(const char* text) {
  // A null text counts as empty and is therefore refused.
  std::string s = text ? text : "";
  bool port = false, irq = false;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    std::string field = s.substr(i, j - i);
    // In "A220 I5 D1", A220 sets `port` and I5 sets `irq`, so the text is accepted. The length
    // test keeps out longer fields such as A2205.
    if (field.size() == 4 && std::toupper(field[0]) == 'A' && field[1] == '2' &&
        field[2] >= '1' && field[2] <= '8' && field[3] == '0')
      port = true;
    if (field.size() >= 2 && std::toupper(field[0]) == 'I' &&
        std::strspn(field.c_str() + 1, "0123456789") == field.size() - 1)
      irq = true;
    // `j` stands on a blank or at the end, so the scan always moves on. Trailing blanks yield one
    // empty field, which matches neither test.
    i = j;
  }
  return port && irq;
}

// A missing argument reads as 0, so a short list never indexes past its end.
uint16_t arg(const std::vector<uint16_t>& args, size_t i) { return i < args.size() ? args[i] : 0; }

}  // namespace

std::vector<uint8_t> makeImage(uint16_t version) {
  std::vector<uint8_t> image(tag, tag + tagSize);
  image.push_back(uint8_t(version));
  image.push_back(uint8_t(version >> 8));
  return image;
}

bool isImage(const uint8_t* image, size_t size) {
  // The two bytes after the tag are the version word; call() reads them for function 0 without a
  // further size check.
  return image && size >= tagSize + 2 && std::memcmp(image, tag, tagSize) == 0;
}

uint16_t call(const uint8_t* image, size_t size, int function, const std::vector<uint16_t>& args,
              const void* address) {
  // A bad image is turned away before the levels are loaded or the call is logged.
  if (!isImage(image, size)) return 0xFFFF;
  uint16_t result = 0;
  Mixer m = load();
  switch (function) {
    case 0: result = uint16_t(image[tagSize] | (image[tagSize + 1] << 8)); break;
    case 6:
      // Selectors from 7 up are ignored here and read as 0 in function 7, which keeps gain, bass
      // and treble out of reach of the source functions.
      if (arg(args, 0) < 7) {
        m.level[arg(args, 0)] = arg(args, 1);
        save(m);
      }
      break;
    case 7: result = arg(args, 0) < 7 ? m.level[arg(args, 0)] : 0; break;
    case 21:
      m.level[7] = arg(args, 1);
      save(m);
      break;
    case 22: result = m.level[7]; break;
    case 23:
      // Selector 1 means bass; every other value means treble, here and in function 24.
      m.level[arg(args, 0) == 1 ? 8 : 9] = arg(args, 1);
      save(m);
      break;
    case 24: result = m.level[arg(args, 0) == 1 ? 8 : 9]; break;
    case 29: result = blasterValid(static_cast<const char*>(address)) ? 0 : 1; break;
    default: break;  // init, end and the functions the suite does not use
  }
  trace(function, args, result);
  return result;
}

}  // namespace AuxDriverSim
