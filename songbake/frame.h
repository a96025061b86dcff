#pragma once

namespace Songbake {

// The whole program: start-up, command line, banner, render, exchange file,
// error message and exit code.
void songbakeMain();

}  // namespace Songbake
