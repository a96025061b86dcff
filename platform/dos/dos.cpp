/*
 * Translates DOS paths to host paths and back, and runs the file, directory and disk routines on
 * the result. A path goes through resolve, which finds the drive's host directory from the
 * environment, puts the current directory before a relative path and matches the components
 * against the disk one by one. The routines then make host calls and turn errno into DOS codes.
 * The other direction looks for the drive whose root holds a host path. The host's working
 * directory and selectedDrive together form the current directory, and changeDir sets both.
 */
#include "platform/dos/dos.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace dos {

namespace {

char selectedDrive = 0;  // set by changeDir to another drive; 0 = derive from the host cwd

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// The host directory of a drive without trailing "/" ("" for the host root), or
// false when the drive does not exist.
bool driveRoot(char drive, std::string& root) {
  drive = upper(drive);
  if (!isLetter(drive)) return false;
  std::string name = std::string("QL_DRIVE_") + drive;
  const char* v = std::getenv(name.c_str());
  // An empty value counts as not set. Trailing slashes go, so /data/ becomes /data and a lone /
  // becomes the empty root.
  if (v && *v) {
    root = v;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return true;
  }
  if (drive == 'C') {
    root.clear();
    return true;
  }
  return false;
}

std::string hostCwd() {
  std::vector<char> buf(PATH_MAX + 1);
  if (!getcwd(buf.data(), buf.size())) return "/";
  return buf.data();
}

std::vector<std::string> splitComponents(const std::string& path, size_t from) {
  std::vector<std::string> parts;
  std::string cur;
  for (size_t i = from; i < path.size(); ++i) {
    if (isSeparator(path[i])) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += path[i];
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

std::vector<std::string> hostComponents(const std::string& hostPath) {
  std::vector<std::string> parts;
  for (const std::string& c : splitComponents(hostPath, 0)) parts.push_back(c);
  return parts;
}

// The entry of directory `dir` that `name` names: the exact name when it exists,
// else the first (in byte order) whose name matches without regard to case, else
// `name` as spelled.
std::string matchEntry(const std::string& dir, const std::string& name) {
  std::string exact = (dir == "/" ? "" : dir) + "/" + name;
  struct stat st;
  if (lstat(exact.c_str(), &st) == 0) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  std::string best;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    // readdir promises no order; keeping the smallest name makes the choice between SONG.LST and
    // song.lst the same on every call: SONG.LST, as capitals sort first.
    if (sameIgnoringCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  closedir(d);
  return best.empty() ? name : best;
}

// Which drive holds a host path: the mapped drive with the longest root that is
// a prefix of it, else C: when C: is the host root. Sets `rest` to the part below
// the drive's root.
char driveOfHost(const std::string& host, std::string& rest) {
  char best = 0;
  size_t bestLen = 0;
  for (char d = 'A'; d <= 'Z'; ++d) {
    std::string root;
    if (!driveRoot(d, root)) continue;
    // The character after the root must be a slash, else /data/ab would count as inside the root
    // /data/a. An empty root holds any host path.
    bool inside = root.empty() || host == root ||
                  (host.size() > root.size() && host.compare(0, root.size(), root) == 0 &&
                   host[root.size()] == '/');
    if (!inside) continue;
    size_t len = root.size() + 1;
    // The longest root wins, so with C: at / and D: at /data the path /data/LST is on D: and rest
    // is /LST. Two drives may share one directory; the selected one then wins, otherwise the first
    // letter does.
    if (best == 0 || len > bestLen || (len == bestLen && d == selectedDrive)) {
      best = d;
      bestLen = len;
      rest = host.substr(root.size());
    }
  }
  if (best == 0) {
    best = 'C';
    rest = host;
  }
  return best;
}

struct Resolved {
  bool ok = false;
  char drive = 'C';
  std::string host;
  std::vector<std::string> dosParts;  // the components below the drive root
};

// Keeps two forms of one walk in step: parts holds the components below the drive root, here the
// host path they add up to. ok stays false only when the drive does not exist; a missing file is
// no failure, since new files and directories are made through the same path. With C: at the host
// root and /home/LST on disk, C:\home\lst\NEW.TXT gives /home/LST/NEW.TXT.
Resolved resolve(const std::string& dosPath) {
  Resolved r;
  size_t pos = 0;
  char drive = currentDrive();
  bool explicitDrive = false;
  if (dosPath.size() >= 2 && dosPath[1] == ':' && isLetter(dosPath[0])) {
    drive = upper(dosPath[0]);
    explicitDrive = true;
    pos = 2;
  }
  std::string root;
  if (!driveRoot(drive, root)) return r;
  r.drive = drive;
  std::vector<std::string> parts;  // components below the drive root, as on the host
  bool absolute = pos < dosPath.size() && isSeparator(dosPath[pos]);
  if (!absolute) {
    // Relative: below the current directory when the drive is current, else
    // below the drive's root (other drives keep no current directory of their own).
    if (!explicitDrive || drive == currentDrive()) {
      std::string rest;
      char cwdDrive = driveOfHost(hostCwd(), rest);
      // If the host directory lies on another drive than the one asked for, parts stays empty and
      // the path starts at the drive's root.
      if (cwdDrive == drive) parts = hostComponents(rest);
    }
  }
  std::string here = root.empty() ? "/" : root;
  for (const std::string& p : parts) here = (here == "/" ? "" : here) + "/" + p;
  // Once a component is missing nothing below it can exist, so the rest is taken as spelled
  // without further lookups.
  bool matching = true;
  for (const std::string& comp : splitComponents(dosPath, pos)) {
    if (comp == ".") continue;
    if (comp == "..") {
      // This works on the names alone and stops at the drive root: C:\..\A is C:\A.
      if (!parts.empty()) parts.pop_back();
      // here is rebuilt from parts, and matching starts again because the shorter path may exist
      // although the one just left did not, as in NEW\..\LST.
      here = root.empty() ? "/" : root;
      for (const std::string& p : parts) here = (here == "/" ? "" : here) + "/" + p;
      matching = true;
      continue;
    }
    std::string entry = matching ? matchEntry(here, comp) : comp;
    std::string next = (here == "/" ? "" : here) + "/" + entry;
    struct stat st;
    if (matching && lstat(next.c_str(), &st) != 0) matching = false;
    parts.push_back(entry);
    here = next;
  }
  r.ok = true;
  r.host = here;
  r.dosParts = parts;
  return r;
}

std::string dosFromParts(char drive, const std::vector<std::string>& parts) {
  std::string s(1, drive);
  s += ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) s += "\\";
    s += parts[i];
  }
  return s;
}

// Call it straight after the failing host call, before anything else can change errno.
int lastError() { return errorFromErrno(errno); }

}  // namespace

int errorFromErrno(int err) {
  switch (err) {
    case 0: return errNone;
    case ENOENT: return errFileNotFound;
    case ENOTDIR: return errPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
    case EBUSY: return errAccessDenied;
    case EROFS: return errWriteProtected;
    case EMFILE:
    case ENFILE: return errTooManyOpenFiles;
    case EBADF: return errInvalidHandle;
    case ENOMEM: return errNotEnoughMemory;
    case ENOSPC: return errDiskWrite;
    case ENAMETOOLONG: return errPathNotFound;
    case EXDEV: return errInvalidDrive;
    default: return errAccessDenied;
  }
}

std::string toHost(const std::string& dosPath) {
  Resolved r = resolve(dosPath);
  return r.ok ? r.host : std::string();
}

std::string toDos(const std::string& hostPath) {
  std::string rest;
  char d = driveOfHost(hostPath, rest);
  return dosFromParts(d, hostComponents(rest));
}

char currentDrive() {
  if (selectedDrive) return selectedDrive;
  std::string rest;
  return driveOfHost(hostCwd(), rest);
}

std::string currentDir() { return toDos(hostCwd()); }

int changeDir(const std::string& dosPath) {
  if (dosPath.empty()) return errPathNotFound;
  Resolved r = resolve(dosPath);
  if (!r.ok) return errInvalidDrive;
  struct stat st;
  if (stat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return errPathNotFound;
  if (chdir(r.host.c_str()) != 0) return lastError();
  // The drive changes last, so a failed change leaves both drive and directory as they were.
  selectedDrive = r.drive;
  return errNone;
}

std::string programPath() {
  std::vector<char> buf(PATH_MAX + 1);
  // readlink adds no terminating zero; one byte of the buffer is kept back for it.
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  buf[size_t(n)] = 0;
  return toDos(buf.data());
}

std::string programDir() {
  std::string p = programPath();
  size_t cut = p.find_last_of("\\:");
  return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

std::string expandPath(const std::string& dosPath) {
  Resolved r = resolve(dosPath);
  if (!r.ok) return dosPath;
  std::string s = dosFromParts(r.drive, r.dosParts);
  if (!dosPath.empty() && isSeparator(dosPath.back()) && s.back() != '\\') s += "\\";
  return s;
}

PathParts splitPath(const std::string& dosPath) {
  PathParts p;
  size_t cut = dosPath.find_last_of("\\:");
  size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
  p.dir = dosPath.substr(0, nameStart);
  // The search starts at the name, so a dot in a directory does not count: C:\A.B\SONG.X.Y splits
  // into C:\A.B\, SONG and .X.Y.
  size_t dot = dosPath.find('.', nameStart);
  if (dot == std::string::npos) {
    p.name = dosPath.substr(nameStart);
  } else {
    p.name = dosPath.substr(nameStart, dot - nameStart);
    p.ext = dosPath.substr(dot);
  }
  return p;
}

bool fileExists(const std::string& dosPath) {
  std::string h = toHost(dosPath);
  struct stat st;
  return !h.empty() && stat(h.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dirExists(const std::string& dosPath) {
  std::string h = toHost(dosPath);
  struct stat st;
  return !h.empty() && stat(h.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool sameFile(const std::string& dosPathA, const std::string& dosPathB) {
  std::string a = toHost(dosPathA), b = toHost(dosPathB);
  struct stat sa, sb;
  if (a.empty() || b.empty() || stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0)
    return false;
  // Device and inode together identify a host file, so two hard links, or a link and its target,
  // also count as the same.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int deleteFile(const std::string& dosPath) {
  std::string h = toHost(dosPath);
  if (h.empty()) return errInvalidDrive;
  struct stat st;
  if (stat(h.c_str(), &st) != 0) return lastError();
  if (S_ISDIR(st.st_mode)) return errAccessDenied;
  return unlink(h.c_str()) == 0 ? errNone : lastError();
}

int renameFile(const std::string& oldPath, const std::string& newPath) {
  std::string a = toHost(oldPath), b = toHost(newPath);
  if (a.empty() || b.empty()) return errInvalidDrive;
  struct stat st;
  if (stat(a.c_str(), &st) != 0) return lastError();
  // Equal host paths pass. lstat also finds a link whose target is gone, so such a name counts as
  // taken.
  if (a != b && lstat(b.c_str(), &st) == 0) return errAccessDenied;  // DOS never overwrites
  return rename(a.c_str(), b.c_str()) == 0 ? errNone : lastError();
}

int replaceFile(const std::string& oldPath, const std::string& newPath) {
  std::string a = toHost(oldPath), b = toHost(newPath);
  if (a.empty() || b.empty()) return errInvalidDrive;
  struct stat st;
  if (stat(a.c_str(), &st) != 0) return lastError();
  // A directory is refused by hand because rename would let a directory take the place of an empty
  // one.
  if (lstat(b.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return errAccessDenied;
  return rename(a.c_str(), b.c_str()) == 0 ? errNone : lastError();
}

int makeDir(const std::string& dosPath) {
  std::string h = toHost(dosPath);
  if (h.empty()) return errInvalidDrive;
  return mkdir(h.c_str(), 0777) == 0 ? errNone : lastError();
}

int removeDir(const std::string& dosPath) {
  std::string h = toHost(dosPath);
  if (h.empty()) return errInvalidDrive;
  return rmdir(h.c_str()) == 0 ? errNone : lastError();
}

int64_t diskFree(const std::string& dosPath) {
  Resolved r = resolve(dosPath.empty() ? std::string(".") : dosPath);
  // This check comes before the override, so a missing drive gives -1 even when QL_DISKFREE is
  // set.
  if (!r.ok) return -1;
  std::string over = getEnv("QL_DISKFREE");
  if (!over.empty()) return std::strtoll(over.c_str(), nullptr, 10);
  // Ask for the nearest existing directory on the way to the path.
  std::string h = r.host;
  struct statvfs vs;
  // Each round drops the last component: /data/new/x, /data/new, /data. The walk ends at / at the
  // latest.
  while (statvfs(h.c_str(), &vs) != 0) {
    size_t cut = h.find_last_of('/');
    if (cut == std::string::npos || h == "/") return -1;
    h = cut == 0 ? "/" : h.substr(0, cut);
  }
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
  // give 4096000 bytes.
  return int64_t(vs.f_bavail) * int64_t(vs.f_frsize);
}

std::string getEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? std::string(v) : std::string();
}

std::string upperCase(std::string s) {
  for (char& c : s) c = upper(c);
  return s;
}

}  // namespace dos
