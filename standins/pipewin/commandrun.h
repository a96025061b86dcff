// Runs Pipewin's command and hands everything it writes to standard output and
// standard error to the caller as it arrives.
#pragma once

#include <functional>
#include <string>

namespace Pipewin {

// Runs the command with its parameters as a spawned program (found along PATH, a
// batch file through COMSPEC, redirections cut out of the parameters) from the
// current directory, and returns the spawn's result word. The terminal stays with
// this program meanwhile: the command's output comes here, not to the screen.
int runCommand(const std::string& command, const std::string& params,
               const std::function<void(const char*, size_t)>& output);

}  // namespace Pipewin
