#pragma once

namespace QlSetup {

// The whole dialog; ends the program (exit code 0 after QL.BAT, 1 after an abort).
void qlsetupMain();

}  // namespace QlSetup
