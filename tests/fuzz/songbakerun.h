// Songbake's render of LST\SONG.LST into Song\SONG.WAV, samples from WAV\, in
// the scratch folder, from the program's default state. The disk holds 256 KB
// (a song of about 1.5 s) and the XMS driver 8 MB, so a long song or a large
// sample ends in the program's own error instead of filling the host or the
// fuzzer's time.
#pragma once

#include <cstddef>

namespace Fuzz {

// The output format by number, cycling through four: 0 the default (44100 Hz
// stereo 16 bits), 1 22050 Hz mono 16 bits, 2 11025 Hz stereo 8 bits, 3 11025 Hz
// mono 8 bits.
void renderSong(size_t format = 0);

}  // namespace Fuzz
