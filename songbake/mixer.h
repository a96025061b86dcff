// The note mixer: adds output bytes of the current note into the output file,
// record by record, with the note's gains, the release fade, pitch bend and
// vibrato, clipping each sum to the output's range.
#pragma once

#include <cstdint>

namespace Songbake {

// Mixes `count` output bytes (a multiple of the block align) of the current note
// from its position on; returns early when the note ends, or with error 56.
void mixNoteSpan(int64_t count);

}  // namespace Songbake
