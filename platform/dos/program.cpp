/*
 * Ending the program is done by throwing: halt and fatal raise private exception types that unwind
 * through all callers to runStep, which turns them into the two exit globals. Each step may
 * overwrite what an earlier one recorded. Parameters are copied before the body starts.
 */
#include "platform/dos/program.h"

#include <cstdio>
#include <new>
#include <vector>

namespace dos {

ExitProcedure exitProc = nullptr;
int exitCode = 0;
int runtimeError = 0;

namespace {

std::vector<std::string> params;

struct Halt {
  int code;
};
struct FatalError {
  int code;
};

const int heapOverflow = 203;

// Runs one step of the program's end (the body or an exit procedure) and records
// how it ended.
template <typename Step>
void runStep(Step step) {
  try {
    step();
  } catch (const Halt& h) {
    exitCode = h.code;
    runtimeError = 0;
  } catch (const FatalError& f) {
    runtimeError = f.code;
    exitCode = f.code;
  } catch (const std::bad_alloc&) {
    runtimeError = heapOverflow;
    exitCode = heapOverflow;
  }
}

}  // namespace

int paramCount() { return int(params.size()); }

std::string paramStr(int index) {
  if (index < 1 || index > int(params.size())) return std::string();
  return params[size_t(index - 1)];
}

std::vector<std::string> paramList() { return params; }

void halt(int code) { throw Halt{code}; }

// Zero becomes 1, because runtimeError uses 0 for no error.
void fatal(int code) { throw FatalError{code ? code : 1}; }

int runProgram(int argc, char** argv, void (*body)()) {
  params.clear();
  for (int i = 1; i < argc; ++i) params.push_back(argv[i]);
  exitCode = 0;
  runtimeError = 0;
  runStep(body);
  while (exitProc) {
    ExitProcedure p = exitProc;
    // Cleared before the call, so that a procedure which puts nothing back ends the loop instead
    // of running again.
    exitProc = nullptr;
    runStep(p);
  }
  std::fflush(stdout);
  if (runtimeError) {
    std::fprintf(stderr, "Runtime error %d.\n", runtimeError);
    std::fflush(stderr);
  }
  return exitCode;
}

}  // namespace dos
