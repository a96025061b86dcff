// The instrument that Voxed edits: its rows (sample lines and comment lines,
// numbered 1..N without gaps across both lists), the name of its file and the
// flags kept with it.
#pragma once

#include <cstdint>
#include <string>

#include "voxed/prg/prgrecords.h"

namespace Voxed {

extern PrgInstrument instrument;
extern std::string prgFileName;    // as typed, upper case; empty when there is none
extern std::string sampleWavPath;  // WAV path of the last sample line the reader tested

bool instrumentEmpty();

// The record of a row: at most one of the two is set.
struct RowRecord {
  SampleNode* sample = nullptr;
  CommentNode* comment = nullptr;
};
RowRecord findRow(int32_t lineNumber);

// prgDirectory + the file's name (without a ".PRG" that stands after its first
// character) + ".PRG".
std::string currentPrgPath();

// The number of rows of the instrument.
int32_t rowCount();

// Bytes per sample frame: bits x channels div 8 (at least 1).
int32_t frameSize(const SampleNode& s);

// A position in frames (offset div frame size); negative offsets stay negative.
int32_t framesOf(const SampleNode& s, int32_t offset);

}  // namespace Voxed
