// Scorecut's MIDI reader and the conversion behind it: the input is the MIDI file;
// every program has a PRG file, so the reader gets past the instruments.
#include <cstdio>
#include <vector>

#include "platform/dos/dos.h"
#include "scorecut/lstwriter.h"
#include "scorecut/merging.h"
#include "scorecut/midireader.h"
#include "scorecut/scorecut.h"
#include "scorecut/timing.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

std::vector<uint8_t> midi;

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  Fuzz::makeDir("LST");
  const std::string line = "c0-g10 PIANO c4 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1\r\n";
  for (int program = 0; program < 128; ++program) {
    Fuzz::putFile("PRG/" + std::to_string(program) + ".PRG", line);
    Fuzz::putFile("PRG/D" + std::to_string(program) + ".PRG", line);
  }
}

void convert() {
  using namespace Scorecut;
  settings = Settings();
  settings.quiet = true;
  settings.prgDir = "PRG\\";
  settings.lstDir = "LST\\";
  settings.dstName = "OUT.LST";
  settings.drumList = {DrumAssignment{allTracks, 10}};
  errorCode = 0;
  Song song;
  readMidiData(midi, song);
  mergeInstruments(song);
  convertTicksToMs(song);
  writeLstFile(song);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::scratch();
  prepare();
  midi.assign(data, data + size);
  Fuzz::runBody(convert);
  std::remove("LST/OUT.LST");
  return 0;
}
