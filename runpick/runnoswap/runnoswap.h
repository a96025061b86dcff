// RunNoSwap: runs a menu entry's program with a plain DOS exec, without swapping
// the menu out, and finds a program given without its extension.
#pragma once

#include <cstdint>
#include <string>

namespace RunNoSwap {

// The full path of name + ".COM", ".EXE" or ".BAT" (in that order) where the
// name points, then in each directory of PATH; last, a host program of exactly
// that name, there and then along PATH. Empty when none is found.
std::string locateProgram(const std::string& name);

// Runs prog with params. When it cannot be started as given, runs what
// locateProgram finds instead (a batch file through the command interpreter).
// Result: the exit code (low byte) and how the program ended (high byte) of the
// last run, plus the DOS error of the last exec; 0 means success.
uint16_t runProgram(const std::string& prog, const std::string& params);

}  // namespace RunNoSwap
