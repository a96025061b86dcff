/*
 * Makes the selected entry's directory current and reports failure by the result, in one variant
 * also by a beep.
 */
#include "runpick/app/entrydir.h"

#include "platform/crt/crt.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "runpick/app/state.h"

namespace Runpick {

bool enterEntryDirectory(const MenuFile::MenuEntry* entry) {
  // Starting here keeps a relative default directory independent of the entry entered before.
  dos::check(dos::changeDir(startDir));
  if (!entry || entry->defaultDirectory.empty()) return true;
  if (dos::changeDir(entry->defaultDirectory) == 0) return true;
  dos::check(dos::changeDir(startDir));
  return false;
}

bool enterEntryDirectoryOrBeep(const MenuFile::MenuEntry* entry) {
  if (enterEntryDirectory(entry)) return true;
  Crt::beep(100, 200);
  return false;
}

}  // namespace Runpick
