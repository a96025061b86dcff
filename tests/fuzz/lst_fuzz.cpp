// Songbake's LST reader: the song length, instrument lines, key lines and event
// lines, rendered with the harnesses' two samples, PIANO and DRUM, into one of
// four output formats.
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/songbakerun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::putSamples();
  Fuzz::putFile("LST/SONG.LST", data, size);
  Fuzz::renderSong(size);  // the length picks the output format
  return 0;
}
