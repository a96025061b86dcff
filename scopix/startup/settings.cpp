/*
 * Fills in default paths relative to the program's directory, then lets the INI file replace two
 * of them.
 */
#include "scopix/startup/settings.h"

#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "scopix/state/scopixstate.h"

namespace Scopix {

void takeSettings() {
  ProgramState& p = program;
  p.programDir = dos::programDir();
  p.temporaryFile = dos::expandPath(p.programDir + "..\\TEMP\\TEMP.WAV");
  p.externalPlayer = p.programDir + "TUNEOUT.BAT";
  dos::TextReader ini;
  // The defaults are already set here, so an INI file that does not open leaves them in force.
  if (ini.open(p.programDir + "..\\TEMP\\VOXED.INI") != dos::errNone) return;
  std::string line;
  ini.readLine(line);
  ini.readLine(line);
  // The two lines before this are read and dropped. A failed read leaves the default in place.
  if (ini.readLine(line)) p.temporaryFile = dos::shortString(line);
  if (ini.readLine(line)) p.externalPlayer = dos::shortString(line);
  ini.close();
}

}  // namespace Scopix
