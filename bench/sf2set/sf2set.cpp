// sf2set SF2FILE ROOT: writes the instrument set of a SoundFont 2 file into the
// suite tree at ROOT: WAV/S<nnnnn>.WAV and WAV/SILENCE.WAV, PRG/<n>.PRG for the
// General MIDI programs and PRG/D<n>.PRG for the drum kits. A bench tool.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "bench/sf2set/instrumentset.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sf2set SF2FILE ROOT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "sf2set: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Sf2::SoundFont font;
  std::string error;
  if (!Sf2::readSoundFont(bytes, font, error)) {
    std::fprintf(stderr, "sf2set: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  Sf2::SetSummary summary;
  if (!Sf2::writeInstrumentSet(font, argv[2], summary, error)) {
    std::fprintf(stderr, "sf2set: %s\n", error.c_str());
    return 1;
  }
  std::printf("%zu presets, %zu samples: %d PRG files, %d WAV files (%llu bytes)\n", font.presets.size(),
              font.samples.size(), summary.prgFiles, summary.wavFiles,
              static_cast<unsigned long long>(summary.wavBytes));
  return 0;
}
