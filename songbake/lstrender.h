#pragma once

namespace Songbake {

// Renders the LST source file into the output file; does nothing when an error
// is already set.
void renderLstFile();

}  // namespace Songbake
