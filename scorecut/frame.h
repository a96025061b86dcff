#pragma once

namespace Scorecut {

// The whole program: start-up, command line, conversion, exchange file, error
// message and exit code.
void scorecutMain();

}  // namespace Scorecut
