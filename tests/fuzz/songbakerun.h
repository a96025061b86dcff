// Songbake's render of LST\SONG.LST into Song\SONG.WAV, samples from WAV\, in
// the scratch folder, from the program's default state. The disk holds 256 KB
// (a song of about 1.5 s) and the XMS driver 8 MB, so a long song or a large
// sample ends in the program's own error instead of filling the host or the
// fuzzer's time.
#pragma once

namespace Fuzz {

void renderSong();

}  // namespace Fuzz
