// Reads what a terminal or a stream sends and hands the decoded events on: the
// rest of an escape sequence is waited for a little, a lone Esc then taken as typed.
#pragma once

#include <functional>
#include <vector>

#include "platform/terminal/keydecoder.h"

namespace terminal {

enum class InputRead { Nothing, Taken, Ended };

// Waits up to waitMs for input on fd; reads what waits and decodes it, handing the
// events to deliver. Ended: the descriptor gave end of file or an error (what the
// decoder held is delivered too).
InputRead readInput(int fd, int waitMs, KeyDecoder& decoder,
                    const std::function<void(const std::vector<InputEvent>&)>& deliver);

}  // namespace terminal
