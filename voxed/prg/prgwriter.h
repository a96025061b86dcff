// The PRG writer: every row in row order, a comment row as its text, a sample
// row in the written sample-line form, each followed by CR LF.
#pragma once

#include <string>
#include <vector>

#include "voxed/prg/prgrecords.h"

namespace PrgWriter {

// "c3-b4 PIANO c4 100 64 ... 16 2 44100": single blanks, lower-case notes, no
// trailing blank.
std::string sampleLineText(const SampleNode& node);

// The rows in row order, as the file's lines.
std::vector<std::string> prgRowLines(const PrgInstrument& instrument);

// Writes the rows into the file at `dosPath`, replacing it only once they are all
// written. False when the file cannot be made or written; an old file then stays
// as it was.
bool writePrgRows(const std::string& dosPath, const PrgInstrument& instrument);

}  // namespace PrgWriter
