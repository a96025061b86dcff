/*
 * Turns a path as written into drive, absolute directory, name and extension, and looks up what it
 * denotes. checkPath empties the outputs and leaves the work to classify, which settles the drive
 * first, then the directory through currentDirOf or resolveDir, then the name, gathering result
 * bits on the way. The first error ends the walk with a negative number. A finished directory
 * begins and ends with a backslash, so the parts can simply be joined.
 */
#include "ui/pathcheck/pathcheck.h"

#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"

namespace PathCheck {

namespace {

// The longest directory part a caller may write. Directories that come from the
// host (the current directory, what a path resolves to) are not held to it.
const size_t maxWrittenDir = 66;
const size_t maxName = 8;
const size_t maxExt = 3;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isWildcard(char c) { return c == '?' || c == '*'; }

// Moves the attributes to bits 8-14: a directory's 10h becomes 1000h, which is directoryFound.
// Masking off bit 7 keeps bit 15 clear.
int attributeBits(int attr) { return (attr & 0x7F) << 8; }

// "\" + the drive's current directory + "\" ("\" for the root). Only the current
// drive has a current directory below its root.
std::string currentDirOf(char letter) {
  std::string path;
  if (letter == dos::currentDrive()) {
    std::string cd = dos::currentDir();
    // A root such as "C:\" has just 3 characters. From "C:\A\B" the part "A\B" is kept and
    // returned as "\A\B\".
    if (cd.size() > 3 && dos::upperCase(cd.substr(0, 1))[0] == letter) path = cd.substr(3);
  }
  return path.empty() ? std::string("\\") : "\\" + path + "\\";
}

// The absolute form ("\" + path + "\", "\" for the root) of the directory that
// drive + dir names; false when it is no directory.
bool resolveDir(const std::string& drive, const std::string& dir, std::string& absolute) {
  std::string target = drive + dir;
  // dir ends in a separator, which is dropped for the lookup. A lone "\" stays, because "D:"
  // without it would mean the drive's current directory.
  if (dir.size() > 1) target.pop_back();
  if (!dos::dirExists(target)) return false;
  std::string full = dos::expandPath(target);  // "D:\a\b", or "D:\" for the root
  if (full.size() < 3) return false;
  absolute = full.size() == 3 ? std::string("\\") : full.substr(2) + "\\";
  return true;
}

std::string lastComponent(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Splits and classifies the name; sets `critical` when the drive is not ready.
int classify(const std::string& name, int mode, std::string& drive, std::string& dir,
             std::string& fname, std::string& ext, bool& critical) {
  size_t i = 0;
  while (i < name.size() && isBlank(name[i])) ++i;
  int result = 0;
  char letter;
  if (i + 1 < name.size() && name[i + 1] == ':') {
    // Clearing bit 5 folds lower case to upper: "c" (63h) becomes "C" (43h).
    unsigned char c = static_cast<unsigned char>(name[i]) & ~0x20u;
    if (c < 0x41 || c > 0x60) return errDriveLetter;
    letter = char(c);
    result |= driveGiven;
    i += 2;
  } else {
    letter = dos::currentDrive();
  }
  drive = std::string(1, letter) + ":";
  switch (dos::driveState(letter)) {
    case dos::DriveState::missing: return errNoDrive;
    case dos::DriveState::notReady: critical = true; return errNoDrive;
    case dos::DriveState::ready: break;
  }
  dir = currentDirOf(letter);

  std::string rest = name.substr(i);
  if (!rest.empty()) {
    size_t sep = rest.find_last_of("\\/");
    std::string last = rest;
    size_t written = 0;
    if (sep != std::string::npos) {
      written = sep + 1;
      if (written > maxWrittenDir) return errTooLong;
      result |= dirGiven;
      dir = rest.substr(0, written);
      last = rest.substr(written);
    }
    // A last part made of dots is a directory, not a name: "." adds ".\", and n dots climb n - 1
    // levels, so "..." adds "..\..\". The added text counts towards the length limit too.
    if (last == "." || last.compare(0, 2, "..") == 0) {
      size_t dots = last.find_first_not_of('.');
      if (dots != std::string::npos) return errDots;
      dots = last.size();
      std::string levels = ".\\";
      if (dots > 1) {
        levels.clear();
        for (size_t k = 1; k < dots; ++k) levels += "..\\";
      }
      if (written + levels.size() > maxWrittenDir) return errTooLong;
      dir += levels;
      result |= dirGiven;
    } else {
      size_t j = 0;
      for (; j < last.size() && last[j] != '.'; ++j) {
        // Characters past the eighth are dropped, yet the loop runs on to find the dot:
        // "LONGFILENAME.TXT" gives "LONGFILE" and ".TXT".
        if (fname.size() >= maxName) continue;
        fname += last[j];
        result |= nameGiven;
        if (isWildcard(last[j])) result |= wildcardGiven;
      }
      if (j < last.size()) {
        result |= extGiven;
        ext = ".";
        // ext already holds the dot, so this limit admits three characters after it: ".TEXT" is
        // stored as ".TEX".
        for (++j; j < last.size() && ext.size() <= maxExt; ++j) {
          ext += last[j];
          if (isWildcard(last[j])) result |= wildcardGiven;
        }
      }
    }
    if (result & dirGiven) {
      std::string absolute;
      if (!resolveDir(drive, dir, absolute)) return errBadDir;
      dir = absolute;
    }
  }

  // A pattern denotes no single entry, so it is returned without a lookup and without attribute
  // bits.
  if (result & wildcardGiven) return result;
  int attr = 0;
  if (fname.empty() && ext.empty()) {
    result |= directoryFound;
    // The root's attributes are not read; its result has directoryFound alone in bits 8-14.
    if (dir != "\\") {
      if (dos::getAttributes(drive + dir.substr(0, dir.size() - 1), attr) != 0) return errBadDir;
      result |= attributeBits(attr);
    }
    return result;
  }
  std::string path = drive + dir + fname + ext;
  if (dos::getAttributes(path, attr) != 0) return result;
  if (attr & dos::attrDirectory) {
    // No attribute bits are added here, so the result looks like that of a name that does not
    // exist.
    if (mode & keepDirName) return result;
    dir += lastComponent(dos::expandPath(path)) + "\\";
    fname.clear();
    ext.clear();
    result &= ~(nameGiven | extGiven);
    result |= dirGiven | attributeBits(attr);
  } else {
    result |= fileFound | attributeBits(attr);
  }
  return result;
}

}  // namespace

int checkPath(std::string name, int mode, std::string& drive, std::string& dir,
              std::string& fname, std::string& ext, std::string& full) {
  drive.clear();
  dir.clear();
  fname.clear();
  ext.clear();
  bool critical = false;
  int result = classify(name, mode, drive, dir, fname, ext, critical);
  // classify returns errNoDrive both for a missing drive and for one that is not ready; the flag
  // tells them apart.
  if (critical) result = errCriticalError;
  full = result < 0 ? std::string() : drive + dir + fname + ext;
  return result;
}

bool isExistingFile(const std::string& name) {
  int attr = 0;
  return dos::getAttributes(name, attr) == 0 && !(attr & dos::attrDirectory);
}

}  // namespace PathCheck
