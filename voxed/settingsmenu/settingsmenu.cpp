#include "voxed/settingsmenu/settingsmenu.h"

#include <string>

#include "voxed/screen/dialogs.h"
#include "voxed/settings/settings.h"

namespace Voxed {

namespace {

// The setting's dialog: Enter takes the typed text (a directory with its final
// "\"), Esc changes nothing.
void editSetting(const char* title, std::string& setting, bool directory) {
  std::string typed;
  bool escaped = false;
  nameDialog(title, setting, typed, escaped);
  if (!escaped) setting = directory ? withBackslash(typed) : typed;
}

}  // namespace

void editPrgDirectory() { editSetting("PRG directory", prgDirectory, true); }
void editWavDirectory() { editSetting("WAV directory", wavDirectory, true); }
void editExternalPlayer() { editSetting("External player", externalPlayer, false); }
void editTemporaryFile() { editSetting("Temporary file", temporaryFile, false); }

void keepOptions() {
  if (askVerify("Are you sure")) writeVoxedIni();
}

}  // namespace Voxed
