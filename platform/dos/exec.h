// Starting a child program on the virtual PC: DOS exec and its return code.
//
// The child is the host file that a DOS path names, started with fork and execve:
// the command tail is split into argument words, and no shell ever reads it. The
// child keeps the caller's environment and current directory and sees only
// standard input, output and error, each of them possibly redirected to a file
// (and the machine state that all suite processes of a session share).
// While it runs the terminal belongs to it: the child hooks hand the terminal over
// before and take it back after, and Ctrl-C reaches the child only.
#pragma once

#include <string>
#include <vector>

namespace dos {

const int errBadFormat = 11;  // the file is no program the machine can load

// Where a child's standard streams go; an empty name leaves a stream as it is.
// Input is opened for reading; output and error are created (truncated), or,
// when the name starts with ">", opened and appended to (created when missing).
// A name whose last component is NUL (with any extension) is the null device.
struct ChildStreams {
  std::string input;
  std::string output;
  std::string error;
};

struct ExecResult {
  int streamError = 0;  // DOS error opening a redirection file: the program did not run
  int loadError = 0;    // DOS error starting the program: it did not run
  int exitWord = 0;     // exit code in the low byte; high byte 0 normal end, 1 broken off
};

// Runs the program (a DOS path) with the given argument words and waits for it.
ExecResult execProgram(const std::string& program, const std::vector<std::string>& args,
                       const ChildStreams& streams = {});

// True when the DOS path names a regular host file with execute permission.
bool isHostProgram(const std::string& dosPath);

// A DOS command tail as argument words: split at blanks and tabs, except within
// double quotes, which keep a word with blanks whole and are themselves dropped
// ("C:\My Songs\A.WAV" is one word; "" is an empty word).
std::vector<std::string> splitCommandTail(const std::string& tail);

// The word as a command tail carries it whole: in double quotes when it holds a
// blank or a tab, else as it is.
std::string quotedWord(const std::string& word);

// The directories of the host PATH (split at ":"), as DOS paths, empty ones left out.
std::vector<std::string> searchPath();

}  // namespace dos
