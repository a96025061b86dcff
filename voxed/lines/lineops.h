// Adding and deleting rows of the instrument, keeping the numbering gapless.
#pragma once

#include <cstdint>

#include "voxed/prg/prgrecords.h"

namespace Voxed {

// The sample line that the first sample row of an instrument starts as.
SampleNode defaultSample();

// Inserts a comment ("#") or a sample row above or below the current line; the
// new row becomes the current line. A new sample copies its nearest sample
// neighbour. False when there is no memory for it (nothing is added then).
bool insertRow(bool sample, bool below, int32_t& currentLine);

// Removes the current line and closes the gap; when it was the last line, the
// line before it becomes current. An instrument left empty counts as unchanged.
void deleteRow(int32_t& currentLine);

}  // namespace Voxed
