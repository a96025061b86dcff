// Voxed's settings file TEMP\VOXED.INI, read over the defaults.
#include "tests/fuzz/fuzzsupport.h"
#include "voxed/settings/settings.h"

namespace {

void readSettings() {
  Voxed::setDefaultSettings();
  Voxed::readVoxedIni();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::runOnFile("TEMP/VOXED.INI", data, size, readSettings);
  return 0;
}
