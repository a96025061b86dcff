// The DOS services of the virtual PC: paths and drives, the current directory,
// directories, file management, the environment and free disk space.
//
// Programs speak DOS paths ("LST\SONG.LST", "C:\QL\TEMP\"); this unit translates
// them to host paths at the boundary:
//  - drive letters map to host directories through QL_DRIVE_<letter>; an unmapped
//    C: is the host root, any other unmapped drive does not exist;
//  - "\" and "/" separate components;
//  - each component matches exactly first, then without regard to case; a name
//    that matches nothing is used as spelled (so new files are created as spelled).
#pragma once

#include <cstdint>
#include <string>

namespace dos {

// DOS and run-time error codes returned by the routines of this layer.
enum ErrorCode : int {
  errNone = 0,
  errInvalidFunction = 1,
  errFileNotFound = 2,
  errPathNotFound = 3,
  errTooManyOpenFiles = 4,
  errAccessDenied = 5,
  errInvalidHandle = 6,
  errNotEnoughMemory = 8,
  errInvalidDrive = 15,
  errCurrentDirectory = 16,
  errNoMoreFiles = 18,
  errWriteProtected = 19,
  errDiskFull = 39,  // not a DOS code; writes report it as a short write
  errFileExists = 80,
  errDiskRead = 100,
  errDiskWrite = 101,
  errFileNotAssigned = 102,
  errFileNotOpen = 103,
  errFileNotOpenForInput = 104,
  errFileNotOpenForOutput = 105,
  errInvalidNumericFormat = 106,
};

// Maps a host errno value to the nearest DOS error code.
int errorFromErrno(int err);

// The host path of a DOS path, resolved as described above. Returns an empty
// string when the drive does not exist.
std::string toHost(const std::string& dosPath);

// The DOS path of an absolute host path, on the drive whose directory holds it.
std::string toDos(const std::string& hostPath);

// The current drive letter (upper case) and the current directory as a DOS path
// with drive and without trailing backslash (except for a drive's root: "C:\").
char currentDrive();
std::string currentDir();

// Changes the current directory (and drive, when the path names one). Returns a
// DOS error code, 0 on success.
int changeDir(const std::string& dosPath);

// The full DOS path of the running program, and its directory with trailing "\".
std::string programPath();
std::string programDir();

// The absolute DOS form of a path: drive, root, "." and ".." resolved against the
// current directory; components that exist take the host's spelling.
std::string expandPath(const std::string& dosPath);

// The standard DOS split: directory up to and including the last "\" or ":",
// the name up to the first "." after it, the extension from that "." on.
// No part is cut to a length here.
struct PathParts {
  std::string dir;
  std::string name;
  std::string ext;
};
PathParts splitPath(const std::string& dosPath);

bool fileExists(const std::string& dosPath);  // an existing regular file
bool dirExists(const std::string& dosPath);   // an existing directory
// True when both paths name one existing file, however each is spelled.
bool sameFile(const std::string& dosPathA, const std::string& dosPathB);
int deleteFile(const std::string& dosPath);
int renameFile(const std::string& oldPath, const std::string& newPath);
// Moves a file to the new name, putting it in place of a file already there in
// one step, so that the new name always holds one whole file. (renameFile, as on
// DOS, refuses to overwrite.)
int replaceFile(const std::string& oldPath, const std::string& newPath);
int makeDir(const std::string& dosPath);
int removeDir(const std::string& dosPath);

// Free bytes on the drive that holds the path; -1 when the drive does not exist.
// QL_DISKFREE=<bytes> overrides the host's figure (for tests).
int64_t diskFree(const std::string& dosPath);

// An environment variable, empty when it is not set.
std::string getEnv(const std::string& name);

// Upper-cases the letters a..z only, as DOS does.
std::string upperCase(std::string s);

}  // namespace dos
