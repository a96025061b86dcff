// The PRG writer: every row in row order, a comment row as its text, a sample
// row in the written sample-line form, each followed by CR LF.
#pragma once

#include <string>

#include "voxed/prg/prgrecords.h"

namespace PrgWriter {

// "c3-b4 PIANO c4 100 64 ... 16 2 44100": single blanks, lower-case notes, no
// trailing blank.
std::string sampleLineText(const SampleNode& node);

// Creates (or replaces) the file at `dosPath` and writes the rows. False when
// the file cannot be created; an I/O error while writing is a fatal run-time
// error.
bool writePrgRows(const std::string& dosPath, const PrgInstrument& instrument);

}  // namespace PrgWriter
