// The power-on steps of the machine state's parts (used when a state is created).
#pragma once

#include "platform/machine/machine.h"

namespace machine {

void powerOnBios(MachineState& s);
void powerOnMouse(MouseDriverState& m);
void powerOnClock(MachineState& s);

}  // namespace machine
