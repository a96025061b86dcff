// PathCheck: classifies a DOS path as a user or an environment variable wrote it
// and completes it to an absolute path, without changing any current directory.
//
// checkPath splits the name into drive, directory, name and extension, resolves
// the directory to an absolute one and looks up what the name denotes. Its result
// is negative for an error, otherwise a set of the bits below with the attribute
// byte of what was found in bits 8-14.
#pragma once

#include <string>

namespace PathCheck {

// Result bits.
const int wildcardGiven = 0x0001;  // "?" or "*" in the name or extension
const int extGiven = 0x0002;
const int nameGiven = 0x0004;
const int dirGiven = 0x0008;  // a directory part, or the name turned out to be a directory
const int driveGiven = 0x0010;
const int fileFound = 0x0020;
const int directoryFound = 0x1000;  // the directory attribute, in bits 8-14
const int readOnlyFound = 0x0100;   // the read-only attribute, in bits 8-14

// Errors.
const int errNoDrive = -1;        // the drive's current directory cannot be read
const int errBadDir = -2;         // the directory cannot be entered or read
const int errDots = -3;           // dots followed by anything but dots
const int errDriveLetter = -4;    // the drive is not a letter
const int errTooLong = -5;        // the directory as written is longer than 66 characters
const int errCriticalError = -6;  // the drive is not ready

// Mode bit 0: a name that turns out to be a directory stays a name.
const int keepDirName = 0x0001;

// full := drive + dir + fname + ext (empty for an error). `name` is taken by
// value, so `full` may be the caller's name variable.
int checkPath(std::string name, int mode, std::string& drive, std::string& dir,
              std::string& fname, std::string& ext, std::string& full);

// True when the name has attributes and they lack the directory attribute.
bool isExistingFile(const std::string& name);

}  // namespace PathCheck
