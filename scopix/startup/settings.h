// The settings Scopix takes at start: where the temporary WAV file and the
// external player are, by default or from lines 3 and 4 of VOXED.INI.
#pragma once

namespace Scopix {

// Sets programDir, the default temporary file and player, then reads VOXED.INI
// from the suite's TEMP directory when it can be opened.
void takeSettings();

}  // namespace Scopix
