/*
 * Turns a constant list of characters into a 256-bit set and tests names against it one character
 * at a time. The set is filled at the first lookup, so callers need not initialise it. A file name
 * is split and cut to the DOS lengths first, and its directory part then passes through the same
 * check as a directory typed alone.
 */
#include "common/filenamecheck.h"

#include "platform/dos/dos.h"

namespace FileNameCheck {

std::array<uint8_t, 32> allowedNameChars{};

namespace {

const char* const allowedConstant =
    "!#$%&'()-.0123456789:@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\_`abcdefghijklmnopqrstuvwxyz{}~";

bool initialised = false;

void ensureInit() {
  if (!initialised) fileNameCheckInit();
}

// The set holds ":" for the sake of drive letters, so names and extensions must shut it out
// themselves.
bool isNameChar(unsigned char c) { return c != ':' && isAllowed(c); }

bool isExtChar(unsigned char c) { return c != '.' && c != ':' && c != '\\' && isAllowed(c); }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

}  // namespace

void fileNameCheckInit() {
  allowedNameChars.fill(0);
  for (const char* p = allowedConstant; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // 'A' is 65, so it sets bit 1 of byte 8.
    allowedNameChars[c / 8] |= uint8_t(1u << (c % 8));
  }
  initialised = true;
}

bool isAllowed(unsigned char c) {
  ensureInit();
  return (allowedNameChars[c / 8] >> (c % 8)) & 1u;
}

DosNameParts standardSplit(const std::string& path) {
  dos::PathParts p = dos::splitPath(path);
  return DosNameParts{cut(p.dir, 67), cut(p.name, 8), cut(p.ext, 4)};
}

// An empty text passes, which lets isValidFileName accept a name without a directory.
bool isValidDirName(std::string d) {
  d = cut(d, 255);
  bool ok = true;
  size_t colon = d.find(':');
  if (colon != std::string::npos) {
    ok = isLetter(d[0]);
    // A colon may only follow a single drive letter: "C:\DOS" has it at index 1 and goes on as
    // "\DOS", "CD:\X" fails.
    if (ok && colon > 1) ok = false;
    if (ok && colon == 1) {
      d.erase(0, 2);
      if (d.find(':') != std::string::npos) ok = false;
    }
  }
  if (ok)
    for (char c : d)
      if (!isAllowed(static_cast<unsigned char>(c))) return false;
  return ok;
}

bool isValidFileName(std::string p) {
  p = cut(p, 255);
  DosNameParts parts = standardSplit(p);
  if (parts.name.empty()) return false;
  if (!isValidDirName(parts.dir)) return false;
  for (char c : parts.name)
    if (!isNameChar(static_cast<unsigned char>(c))) return false;
  std::string ext = parts.ext;
  if (!ext.empty() && ext.back() == '.') ext.pop_back();  // a trailing dot is accepted
  if (!ext.empty()) {
    if (ext[0] != '.') return false;
    for (size_t i = 1; i < ext.size(); ++i)
      if (!isExtChar(static_cast<unsigned char>(ext[i]))) return false;
  }
  return true;
}

}  // namespace FileNameCheck
