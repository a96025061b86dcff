// The current directory that goes with the selected entry: Runpick's start
// directory, then the entry's default directory when it has one.
#pragma once

#include "runpick/menufile/menufile.h"

namespace Runpick {

// Changes to startDir, then to the entry's default directory (none for nullptr,
// the Close row). A default directory that cannot be entered leaves startDir
// current and gives false; a start directory that is gone is a fatal error.
bool enterEntryDirectory(const MenuFile::MenuEntry* entry);

// The same, with a short low tone when the entry's directory cannot be entered.
bool enterEntryDirectoryOrBeep(const MenuFile::MenuEntry* entry);

}  // namespace Runpick
