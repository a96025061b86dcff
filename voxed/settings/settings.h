// Voxed's four settings (PRG directory, WAV directory, temporary WAV file,
// external player) and the settings file TEMP\VOXED.INI that keeps them between
// runs. Scopix reads lines 3 and 4 of the same file.
#pragma once

#include <string>

namespace Voxed {

extern std::string prgDirectory;    // always ends in "\"
extern std::string wavDirectory;    // always ends in "\"
extern std::string temporaryFile;   // the WAV file test notes are rendered into
extern std::string externalPlayer;  // the program that plays the temporary file

// The settings file, relative to the suite root (Voxed's current directory).
extern const char* const voxedIniPath;

// The built-in defaults, relative to the suite root.
void setDefaultSettings();

// The directory with a "\" appended when its last character is not one; an
// empty text gives "\".
std::string withBackslash(const std::string& dir);

// Reads the settings file over the current settings. A missing file leaves them
// as they are and returns 0; a file of fewer than four lines returns 1 (the
// start-up error), the lines it had being taken. The two directories get their
// final "\".
int readVoxedIni();

// Writes the four settings, one line each, into the settings file; a failing
// create or write is a fatal run-time error.
void writeVoxedIni();

// Makes every setting absolute against the current directory: a directory
// becomes the directory part of the full path of <directory>dum.dum, a file
// its full path.
void makeSettingsAbsolute();

// The directory part of the full path of <dir>dum.dum.
std::string absoluteDirectory(const std::string& dir);

// Whether the file can be opened for reading (the test a setting's file gets
// before it is used).
bool canOpenForReading(const std::string& path);

}  // namespace Voxed
