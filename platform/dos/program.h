// The life of a DOS program on the virtual PC: its parameters, the exit-procedure
// chain, halting and fatal run-time errors.
//
// A program's main() calls dos::runProgram with its body. The body ends by
// returning (exit code 0) or by dos::halt(code). A fatal run-time error
// (dos::fatal, an out-of-memory failure) unwinds to runProgram, which sets
// dos::runtimeError and dos::exitCode to its number. Either way the exit
// procedures run then: each installed procedure takes the previous one from
// dos::exitProc when it is installed and puts it back when it runs, so the chain
// runs newest first. An exit procedure that reports the error itself calls
// dos::halt(code) (which clears dos::runtimeError) and the chain goes on. If
// dos::runtimeError is still set at the end, "Runtime error N." goes to stderr.
#pragma once

#include <string>
#include <vector>

namespace dos {

using ExitProcedure = void (*)();

extern ExitProcedure exitProc;  // the newest exit procedure, nullptr when none
extern int exitCode;            // the code the program ends with
extern int runtimeError;        // number of the fatal run-time error that is ending the program, 0 if none

// The program's parameters: paramCount() words, paramStr(1..paramCount()).
int paramCount();
std::string paramStr(int index);
// All the parameters, in order.
std::vector<std::string> paramList();

[[noreturn]] void halt(int code);
[[noreturn]] void fatal(int code);

// Checks the result of an I/O routine: a non-zero DOS error code is fatal.
inline void check(int err) {
  if (err) fatal(err);
}

// Runs the body as the program, then the exit procedures; returns the exit code.
int runProgram(int argc, char** argv, void (*body)());

}  // namespace dos
