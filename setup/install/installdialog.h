#pragma once

namespace QlInstall {

// The whole installation; ends the program (exit code 0, or 1 after an abort).
void installMain();

}  // namespace QlInstall
