// The key slot file FNDELTA.TXT as each reader of it takes it: the shared reader
// applying its pairs to ten slots (Runpick, Songbake, Scorecut), Voxed taking
// back the positions Scopix left, and Scopix's own reading at start in both of
// its unit modes.
#include "platform/dos/dos.h"
#include "runpick/keyslot/keyslotfile.h"
#include "scopix/keyslots/slots.h"
#include "scopix/state/scopixstate.h"
#include "tests/fuzz/fuzzsupport.h"
#include "voxed/exchange/keyslots.h"

namespace {

void readSlots() {
  KeySlotFile::KeySlots slots;
  const char* const titles[] = {"File #1", "File #2", "Song", "", "A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < KeySlotFile::slotCount; ++i) slots[size_t(i)].title = titles[i];
  KeySlotFile::readKeySlotFile("FNDELTA.TXT", slots);

  Voxed::resetKeySlots();
  Voxed::readViewPairs("FNDELTA.TXT");

  Scopix::program.tempDir = dos::toDos(Fuzz::scratch()) + "\\";
  for (Scopix::UnitMode mode : {Scopix::UnitMode::samples, Scopix::UnitMode::milliseconds}) {
    Scopix::program.unitMode = mode;
    Scopix::readSlotsAtStart();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::runOnFile("FNDELTA.TXT", data, size, readSlots);
  return 0;
}
