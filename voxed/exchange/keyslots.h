// Voxed's ten function-key slots and how they meet the current sample and
// Scopix: capturing the sample's positions and factors, the exchange-file pairs
// handed to Scopix, and the positions taken back from it.
#pragma once

#include <string>
#include <vector>

#include "runpick/keyslot/keyslotfile.h"
#include "voxed/prg/prgrecords.h"
#include "platform/dos/resultfile.h"

namespace Voxed {

extern KeySlotFile::KeySlots keySlots;  // slot k for Fk

// The start titles and values of the slots.
void resetKeySlots();

// F1..F6 take the set positions in frames (with their titles), F7..F10 always
// the four envelope factors.
void captureFunctionKeys(const SampleNode& s);

// The "Sample #1".."Sample #6" pairs of the set positions, in frames.
std::vector<KeySlotFile::KeySlotPair> viewPairs(const SampleNode& s);

// Scopix's command line for the sample: the /TD prefix (when there is a
// temporary directory), the WAV path and the end frame. The directories are
// taken as given; one with a blank is quoted, so that it stays one parameter.
std::string viewCommandLine(const std::string& tempDir, const std::string& wavDirectory,
                            const SampleNode& s);

// Writes the pairs into the exchange file, title line then value line, replacing
// the file only when all are written.
dos::ResultWrite writeExchangeFile(const std::string& dosPath,
                              const std::vector<KeySlotFile::KeySlotPair>& pairs);

// Reads the positions Scopix left in the exchange file back into F1..F6: at
// most ten titles, each compared exactly with "Sample #1".."Sample #6". A file
// that cannot be opened changes nothing.
void readViewPairs(const std::string& dosPath);

}  // namespace Voxed
