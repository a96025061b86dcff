// Runpick's menu file, and the message of whatever error reading it gives.
#include "runpick/menufile/menufile.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

void readMenu() {
  MenuFile::Menu menu;
  const int code = MenuFile::readMenuFile("FUZZ.MNU", menu);
  MenuFile::errorMessage(code, "FUZZ.MNU");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::runOnFile("FUZZ.MNU", data, size, readMenu);
  return 0;
}
