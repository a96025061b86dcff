/*
 * Answers attribute and readiness queries by calling stat on the host path behind a DOS path,
 * looking at a named drive first so that its state decides the error.
 */
#include "platform/dos/attributes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"

namespace dos {

int getAttributes(const std::string& dosPath, int& attr) {
  attr = 0;
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    DriveState s = driveState(dosPath[0]);
    if (s == DriveState::missing) return errInvalidDrive;
    if (s == DriveState::notReady) return errDriveNotReady;
  }
  std::string h = toHost(dosPath);
  if (h.empty()) return errInvalidDrive;
  struct stat st;
  if (stat(h.c_str(), &st) != 0) return errorFromErrno(errno);
  if (S_ISDIR(st.st_mode)) attr |= attrDirectory;
  // Both tests are needed: access succeeds for root even on mode 0444, and mode 0644 does not mean
  // that this user may write.
  if ((st.st_mode & 0222) == 0 || access(h.c_str(), W_OK) != 0) attr |= attrReadOnly;
  return errNone;
}

DriveState driveState(char letter) {
  std::string root = toHost(std::string(1, letter) + ":\\");
  if (root.empty()) return DriveState::missing;
  struct stat st;
  if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DriveState::notReady;
  return DriveState::ready;
}

}  // namespace dos
