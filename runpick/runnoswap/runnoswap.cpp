/*
 * Starts a program through DOS exec and falls back to a search when the name cannot be started as
 * given. runProgram tries the name first, asks locateProgram for a full path only after a load
 * error, and then starts that path directly or, for a batch file, through the command interpreter.
 */
#include "runpick/runnoswap/runnoswap.h"

#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/exec.h"
#include "ui/pathcheck/pathcheck.h"
#include "ui/swapexec/swapexec.h"

namespace RunNoSwap {

namespace {

// "C:\DOS" and "EDIT" give "C:\DOS\EDIT"; a directory that already ends in a separator gets no
// second one, and an empty one leaves the name alone.
std::string inDir(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') return dir + "\\" + name;
  return dir + name;
}

std::string withProgramExtension(const std::string& name) {
  for (const char* ext : {".COM", ".EXE", ".BAT"})
    if (PathCheck::isExistingFile(name + ext)) return dos::expandPath(name + ext);
  return std::string();
}

uint16_t exec(const std::string& prog, const std::string& params) {
  dos::ExecResult r = dos::execProgram(prog, dos::splitCommandTail(params));
  return uint16_t(r.exitWord + r.loadError);
}

}  // namespace

std::string locateProgram(const std::string& name) {
  std::string found = withProgramExtension(name);
  std::vector<std::string> path = dos::searchPath();
  // The loop stops at the first hit, so the place where the name points wins over PATH, and an
  // earlier directory over a later one.
  for (size_t i = 0; found.empty() && i < path.size(); ++i)
    found = withProgramExtension(inDir(path[i], name));
  if (!found.empty() || name.empty()) return found;
  if (dos::isHostProgram(name)) return dos::expandPath(name);
  for (const std::string& dir : path)
    if (dos::isHostProgram(inDir(dir, name))) return dos::expandPath(inDir(dir, name));
  return std::string();
}

uint16_t runProgram(const std::string& prog, const std::string& params) {
  dos::ExecResult first = dos::execProgram(prog, dos::splitCommandTail(params));
  // Only a program that could not be started is looked for; one that ran and
  // failed is not run a second time.
  if (first.loadError == 0) return uint16_t(first.exitWord);
  std::string path = locateProgram(prog);
  // With nothing found, the caller gets the result of the first attempt, load error included.
  if (path.empty()) return uint16_t(first.exitWord + first.loadError);
  if (dos::upperCase(dos::splitPath(path).ext) != ".BAT") return exec(path, params);
  // This must come before comspecPath and comspecArgs are used below.
  SwapExec::findCommandInterpreter();
  const std::string& shell = SwapExec::comspecPath;
  // A host interpreter takes the batch file's host path as its first word.
  if (dos::splitPath(shell).ext.empty())
    return exec(shell, SwapExec::comspecArgs + dos::toHost(path) + " " + params);
  return exec(shell, SwapExec::comspecArgs + "/C " + path + " " + params);
}

}  // namespace RunNoSwap
