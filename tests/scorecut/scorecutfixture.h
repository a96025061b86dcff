// A scratch folder for Scorecut's units: PRG and LST folders named by DOS
// paths, and the conversion of MIDI bytes into LST text.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "scorecut/lstwriter.h"
#include "scorecut/merging.h"
#include "scorecut/midireader.h"
#include "scorecut/scorecut.h"
#include "scorecut/timing.h"
#include "tests/scorecut/scratchdir.h"
#include "tools/midi/midiwriter.h"

namespace ScorecutTest {

// The tail of a PRG sample line after the base key: fields 4 to 22.
inline const std::string plainValues =
    " 100 64 100 100 100 100 2 100 10 1 1 1 1 -1 -1 -1 -1 -1 -1";

// Lines joined with CR LF, each ended by it.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

class ScratchFolder : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    std::system(("mkdir -p " + root + "/PRG " + root + "/LST").c_str());
    Scorecut::settings = Scorecut::Settings();
    Scorecut::settings.prgDir = dos::toDos(root + "/PRG") + "\\";
    Scorecut::settings.lstDir = dos::toDos(root + "/LST") + "\\";
    Scorecut::settings.dstName = "OUT.LST";
    Scorecut::errorCode = 0;
  }
  // A PRG file of one line covering every key with SAMPLE at base key c4.
  void writePrg(const std::string& name, const std::string& sample = "PIANO",
                const std::string& baseKey = "c4") {
    writeFile("PRG/" + name + ".PRG", "c0-g10 " + sample + " " + baseKey + plainValues + "\r\n");
  }

  // Runs the conversion; returns the LST text, or "error N" for an error state.
  std::string convert(const std::vector<uint8_t>& midi) {
    Scorecut::errorCode = 0;
    std::remove((root + "/LST/OUT.LST").c_str());
    Scorecut::Song song;
    Scorecut::readMidiData(midi, song);
    Scorecut::mergeInstruments(song);
    Scorecut::convertTicksToMs(song);
    Scorecut::writeLstFile(song);
    if (Scorecut::errorCode != 0) return "error " + std::to_string(Scorecut::errorCode);
    return readFile("LST/OUT.LST");
  }
  std::string convert(int format, uint16_t division,
                      const std::vector<Fixtures::MidiTrack>& tracks) {
    return convert(Fixtures::midiFile(format, division, tracks));
  }

};

}  // namespace ScorecutTest
