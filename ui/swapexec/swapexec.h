// SwapExec: runs a program found along PATH, or a batch file or an empty command
// through the command interpreter named by COMSPEC, with the DOS redirections
// cut out of its parameters, and comes back to the caller.
//
// On this machine a child never needs the caller's memory, so nothing is swapped
// out: the swap flags and the memory figure are accepted and have no effect, and
// the results that only swapping could give (0101h, 0102h, 0501h, 0502h) do not
// occur.
#pragma once

#include <cstddef>
#include <string>

namespace SwapExec {

// SwapFlags.
const int swapEms = 0x0001;
const int swapXms = 0x0002;
const int swapFile = 0x0004;
const int swapXmsFirst = 0x0010;
const int swapFileHidden = 0x0040;
const int swapUniqueName = 0x0080;
const int swapNoExtend = 0x0100;
const int swapNoExtendRemote = 0x0200;
const int swapKeepEnvironment = 0x4000;
const int swapAnyMedium = 0x0207;  // EMS, XMS or a file, no pre-extension on a network drive
const int swapFileOnly = 0x0004;

// Results of execSwapped besides the exit word of a run (0000h-03FFh).
const int resultNoSwapMedium = 0x0101;
const int resultMemoryLayout = 0x0102;
const int resultNotFound = 0x0200;  // 0201h-0206h: the path check's error -1..-6
const int resultNoInterpreter = 0x0207;
const int resultLoadFailed = 0x0300;  // + the DOS error
const int resultChainChanged = 0x0501;
const int resultSwapWrite = 0x0502;
const int resultRedirection = 0x0600;  // + the DOS error opening a redirection file

// Kinds found by findExecutable.
const int kindNotFound = 0;
const int kindProgram = 1;
const int kindBatch = 2;
const int kindInterpreterOnly = 3;
const int errNoInterpreter = -7;

// The command interpreter: its full path (empty until found, and when none was
// found) and the options that followed it in COMSPEC, with one trailing blank.
// Without COMSPEC the interpreter is the host shell /bin/sh; a COMSPEC that starts
// with "/" is a host path. An interpreter that
// is a host program (found without a DOS extension) runs a batch file as
// "<options><batch file's host path> <parameters>"; a DOS one gets "/c <batch file> ".
extern std::string comspecPath;
extern std::string comspecArgs;

void swapExecInit();

int execSwapped(const std::string& prog, const std::string& params, int swapFlags,
                int neededParas, bool ownEnv);

// 1 program, 2 batch file, 3 empty name with an interpreter, 0 not found, or a
// negative path check error (-3 also for no name part or a wildcard, -7 for an
// empty name without interpreter). On success name holds the full path.
int findExecutable(std::string& name);

// Appends ".COM", ".EXE", ".BAT" in turn and keeps the first that exists:
// 1 (.COM, .EXE), 2 (.BAT), or 0 with the name unchanged.
int tryExecExtensions(std::string& name);

void findCommandInterpreter();

// Cuts every redirection from `start` (0-based position of the first "<" or ">")
// on out of params and stores the file names ("<" input; ">" output; ">>"
// output appended; ">&" error; ">&>" error appended; an appended name is stored
// with a leading ">"). False for an empty name or a stream named twice.
bool parseRedirection(std::string& params, size_t start, std::string& stdinName,
                      std::string& stdoutName, std::string& stderrName);

// 1-based position of the first character of text that occurs in delimiters, 0 if none.
size_t firstDelimiter(const std::string& text, const std::string& delimiters);

}  // namespace SwapExec
