// The loop-end cell editor of the Envelope view, which offers the Fine-tune
// search after a loop end has been typed.
#pragma once

#include "voxed/prg/prgrecords.h"

namespace Voxed {

void editLoopEndFineTune(SampleNode& s);

// Runs the Fine-tune search on the sample's WAV file (in the WAV directory) and
// returns the loop end it chooses; the loop end as it is when the file cannot
// be opened.
int32_t fineTuneLoopEnd(const SampleNode& s);

}  // namespace Voxed
