// Typing a function-key slot's value into the line that has the focus: the keys
// waiting in the keyboard ring are read and discarded, then the value is stuffed
// into the ring (at most 15 characters), to arrive as ordinary key presses.
#pragma once

#include <string>

namespace KeySlotTyping {

// Only the value's characters 32..126 are typed; an empty value types nothing
// (the waiting keys are still discarded).
void typeSlotValue(const std::string& value);

}  // namespace KeySlotTyping
