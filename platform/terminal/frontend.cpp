#include "platform/terminal/frontend.h"

namespace terminal {

void startFrontEnd() {}

void stopFrontEnd() {}

}  // namespace terminal
