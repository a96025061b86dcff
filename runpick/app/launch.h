// Launching the selected entry: the command line of row 25 with the prefixes of
// the entry's directives runs directly, swapped out or inside Pipewin; the key
// slots go out and come back through FNDELTA.TXT; the menu comes back after.
#pragma once

namespace Runpick {

// On the Close row it sets the quit flag instead.
void launchSelectedEntry();

}  // namespace Runpick
