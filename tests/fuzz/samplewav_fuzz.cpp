// The readers of a sample WAV file: Songbake's sample loader (through the render
// of a short fixed song whose instrument plays the input with a loop), Voxed's check of
// a sample line's WAV file, and Scopix's header checks.
#include <cstring>

#include "scopix/startup/wavcheck.h"
#include "scopix/state/scopixstate.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/songbakerun.h"
#include "voxed/prg/prgreader.h"
#include "voxed/prg/prgwavcheck.h"

namespace {

const char* const song =
    "120\r\n"
    "{\r\n"
    "S 60 100 64 50 50 50 50 2 10 10 10 10 10 10 -1 -1 -1 -1 100 1000\r\n"
    "[\r\n60\r\n0 ON 100\r\n50 OFF 64\r\n]\r\n"
    "}\r\n"
    "{\r\n"
    "S 48 64 64 64 0 0 0 2 0 0 1 1 1 1 100 200 300 400 -1 -1\r\n"
    "[\r\n48\r\n0 ON 64\r\n60 OFF 0\r\n]\r\n"
    "}\r\n";

const char* const sampleLine =
    "c3-b4 S c4 100 64 100 100 100 100 2 100 10 1 1 1 1 10 20 30 40 50 4000 16 2 44100";

void checkInVoxed() {
  SampleNode node;
  if (PrgReader::parseSampleLine(sampleLine, node) != 0) return;
  bool changed = false;
  PrgWavCheck::checkSampleWav("WAV\\S.WAV", node, changed);
}

void checkInScopix(const uint8_t* data, size_t size) {
  uint8_t header[Scopix::wavHeaderBytes] = {};
  if (size <= sizeof header) return;  // Scopix stops at a premature end first
  std::memcpy(header, data, sizeof header);
  if (Scopix::checkWavHeader(header) != 0) return;
  Scopix::takeWavFormat(header);
  Scopix::checkByteRate(header);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::scratch();
  Fuzz::putFile("LST/SONG.LST", song);
  Fuzz::putFile("WAV/S.WAV", data, size);
  Fuzz::renderSong();
  Fuzz::runBody(checkInVoxed);
  checkInScopix(data, size);
  return 0;
}
