// The key slot file: its pairs read and applied to ten slots, as the programs
// that take FNDELTA.TXT or a menu's .INI do.
#include "runpick/keyslot/keyslotfile.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

void readSlots() {
  KeySlotFile::KeySlots slots;
  const char* const titles[] = {"File #1", "File #2", "Song", "", "A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < KeySlotFile::slotCount; ++i) slots[size_t(i)].title = titles[i];
  KeySlotFile::readKeySlotFile("FNDELTA.TXT", slots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::runOnFile("FNDELTA.TXT", data, size, readSlots);
  return 0;
}
