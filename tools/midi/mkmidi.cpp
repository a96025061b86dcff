// mkmidi FILE FORMAT DIVISION < SCRIPT: writes a MIDI file from its text form.
//   track                  starts the next track
//   <delta> <hex bytes>    one event, e.g. "0 90 3C 64" or "96 3C 00"
//   # ...                  a comment
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include "tools/midi/midiwriter.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkmidi FILE FORMAT DIVISION < SCRIPT\n");
    return 2;
  }
  std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  std::vector<Fixtures::MidiTrack> tracks;
  int badLine = 0;
  if (!Fixtures::parseMidiScript(text, tracks, badLine)) {
    std::fprintf(stderr, "mkmidi: line %d not understood\n", badLine);
    return 2;
  }
  return Fixtures::writeMidi(argv[1], std::atoi(argv[2]), uint16_t(std::atoi(argv[3])), tracks)
             ? 0
             : 1;
}
