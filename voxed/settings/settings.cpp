/*
 * Holds the four settings as globals and moves them between the built-in defaults, the settings
 * file and absolute paths. The calls build on each other: defaults first, then the file read over
 * them, then the command-line values, and only then makeSettingsAbsolute, which needs the suite
 * root as the current directory.
 */
#include "voxed/settings/settings.h"

#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "platform/dos/resultfile.h"

namespace Voxed {

std::string prgDirectory;
std::string wavDirectory;
std::string temporaryFile;
std::string externalPlayer;

const char* const voxedIniPath = "TEMP\\VOXED.INI";

void setDefaultSettings() {
  prgDirectory = "PRG\\";
  wavDirectory = "WAV\\";
  temporaryFile = "TEMP\\TEMP.WAV";
  externalPlayer = "EXE\\TUNEOUT.BAT";
}

std::string withBackslash(const std::string& dir) {
  if (!dir.empty() && dir.back() == '\\') return dir;
  return dir + "\\";
}

int readVoxedIni() {
  dos::TextReader ini;
  if (ini.open(voxedIniPath) != dos::errNone) return 0;
  int error = 0;
  for (std::string* setting : {&prgDirectory, &wavDirectory, &temporaryFile, &externalPlayer}) {
    std::string line;
    if (ini.readLine(line))
      *setting = dos::shortString(line);
    else
      error = 1;
  }
  ini.close();
  prgDirectory = withBackslash(prgDirectory);
  wavDirectory = withBackslash(wavDirectory);
  return error;
}

// Written beside the old file and put in its place when complete: a write that
// fails keeps the settings that were kept before.
void writeVoxedIni() {
  dos::ResultTextWriter ini;
  dos::check(ini.create(voxedIniPath));
  for (const std::string* setting : {&prgDirectory, &wavDirectory, &temporaryFile, &externalPlayer})
    ini.writeLine(*setting);
  dos::check(ini.commit());
}

std::string absoluteDirectory(const std::string& dir) {
  // The dummy file name gives splitPath something to cut off, which leaves the directory.
  return dos::splitPath(dos::expandPath(dir + "dum.dum")).dir;
}

void makeSettingsAbsolute() {
  prgDirectory = absoluteDirectory(prgDirectory);
  wavDirectory = absoluteDirectory(wavDirectory);
  temporaryFile = dos::expandPath(temporaryFile);
  externalPlayer = dos::expandPath(externalPlayer);
}

bool canOpenForReading(const std::string& path) {
  dos::File f;
  if (f.open(path, dos::File::ReadOnly) != dos::errNone) return false;
  f.close();
  return true;
}

}  // namespace Voxed
