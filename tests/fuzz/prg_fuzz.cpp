// The two PRG readers: Scorecut's key table filling and Voxed's loader, which
// also checks every sample line's WAV file. The input is the PRG file; the WAV
// folder holds the harnesses' two samples, PIANO and DRUM.
#include "scorecut/keytable.h"
#include "scorecut/scorecut.h"
#include "tests/fuzz/fuzzsupport.h"
#include "voxed/prg/prgreader.h"

namespace {

void readBoth() {
  Scorecut::settings = Scorecut::Settings();
  Scorecut::settings.prgDir = "PRG\\";
  Scorecut::errorCode = 0;
  Scorecut::KeyTable table;
  Scorecut::clearKeyTable(table);
  Scorecut::readPrgFile(0, false, table);

  std::string name = "0";
  std::string wavPath;
  PrgInstrument instrument;
  PrgReader::loadPrgLines(name, "PRG\\", "WAV\\", instrument, wavPath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::putSamples();
  Fuzz::runOnFile("PRG/0.PRG", data, size, readBoth);
  return 0;
}
