// File attributes and drive readiness on the virtual PC.
//
// A host file shows the directory attribute when it is a directory and the
// read-only attribute when it carries no write permission bit or this process
// may not write it. A drive mapped to a host directory that does not exist is a
// drive that is not ready (a floppy drive with its door open).
#pragma once

#include <string>

namespace dos {

enum Attribute : int {
  attrReadOnly = 0x01,
  attrHidden = 0x02,
  attrSystem = 0x04,
  attrVolume = 0x08,
  attrDirectory = 0x10,
  attrArchive = 0x20,
};

const int errDriveNotReady = 21;

// The attributes of a file or directory (as DOS "get attributes" gives them).
// Returns a DOS error code, 0 on success.
int getAttributes(const std::string& dosPath, int& attr);

enum class DriveState { missing, notReady, ready };
DriveState driveState(char letter);

}  // namespace dos
