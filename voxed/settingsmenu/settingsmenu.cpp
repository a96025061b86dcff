#include "voxed/settingsmenu/settingsmenu.h"

#include <string>

#include "voxed/screen/dialogs.h"
#include "voxed/settings/settings.h"

namespace Voxed {

namespace {

// The setting's dialog; true when it ended with Enter.
bool editSetting(const char* title, std::string& setting, bool directory) {
  std::string typed;
  bool escaped = false;
  inputDialog(18, 11, 60, 13, title, setting, typed, escaped);
  if (escaped) return false;
  setting = directory ? withBackslash(typed) : typed;
  return true;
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
