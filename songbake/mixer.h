// The note mixer: adds output bytes of the current note into the output file,
// record by record, with the note's gains, the release fade, pitch bend and
// vibrato, clipping each sum to the output's range.
#pragma once

#include <cstdint>

namespace Songbake {

// Mixes `count` output bytes (a multiple of the block align) of the current note
// from its position on; returns early when the note ends, or with error 56.
void mixNoteSpan(int64_t count);

// What mixNoteSpan(count) would certainly do with the current note if it
// started at note position `from`: write at least `bytes` output bytes, and,
// when `goesOn`, all `count` of them with the note still sounding after them.
// Where stepping through bend and vibrato makes the note's end hard to
// foresee, it promises nothing.
struct MixOutlook {
  int64_t bytes = 0;
  bool goesOn = false;
};
MixOutlook mixOutlook(int64_t from, int64_t count);

// Whether the mixer may use its AVX2 kernel where the processor has one, as
// it does unless told otherwise; both kernels mix the same bytes. Returns
// whether the AVX2 kernel is in use.
bool allowWideMixing(bool allowed);

}  // namespace Songbake
