/*
 * Finds a program, builds its command tail, cuts the redirections out and runs it. execSwapped
 * first has findCommandInterpreter fill comspecPath and comspecArgs, then findExecutable turns the
 * name into a full path and a kind. Batch files and empty names are rewritten into a call of the
 * interpreter; programs run directly. findCommandInterpreter uses findExecutable itself to locate
 * the interpreter, so both share comspecPath. Failures come back as numbers from 0200h up, above
 * the range of exit words.
 */
#include "ui/swapexec/swapexec.h"

#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "ui/pathcheck/pathcheck.h"

namespace SwapExec {

std::string comspecPath;
std::string comspecArgs;

namespace {

// What ends a COMSPEC program name or a redirection file name. "/" is not among
// them: on this machine it separates the components of host paths.
const std::string nameDelimiters = ";,=+\"[]|<> \t";

const char* const hostShell = "/bin/sh";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string withoutLeadingBlanks(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  return s.substr(i);
}

// The kind of an already checked name: with an extension, what the check found;
// without one, the first of the program extensions that exists.
int kindOf(std::string& name, int bits, const std::string& ext) {
  // A name written with an extension is taken as it is; no other extension is tried on it.
  if (bits & PathCheck::extGiven) {
    if (!(bits & PathCheck::fileFound)) return kindNotFound;
    return dos::upperCase(ext) == ".BAT" ? kindBatch : kindProgram;
  }
  return tryExecExtensions(name);
}

std::string withSeparator(const std::string& dir) {
  if (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) return dir;
  return dir + "\\";
}

// A host program has no DOS extension; it takes a batch file as its first word.
bool interpreterIsHostProgram() { return dos::splitPath(comspecPath).ext.empty(); }

}  // namespace

// comspecArgs may keep its old value, as findCommandInterpreter empties it before it looks for a
// new interpreter.
void swapExecInit() { comspecPath.clear(); }

int tryExecExtensions(std::string& name) {
  // The order decides between namesakes: with both TOOL.EXE and TOOL.BAT present, "TOOL" becomes
  // TOOL.EXE, kind 1.
  for (const char* ext : {".COM", ".EXE", ".BAT"}) {
    if (!PathCheck::isExistingFile(name + ext)) continue;
    name += ext;
    return std::string(ext) == ".BAT" ? kindBatch : kindProgram;
  }
  return kindNotFound;
}

int findExecutable(std::string& name) {
  if (name.empty()) return comspecPath.empty() ? errNoInterpreter : kindInterpreterOnly;
  std::string drive, dir, fname, ext;
  // name is both input and full output, so it is empty after an error. keepDirName keeps a
  // directory's name from being moved into dir, which would leave fname empty.
  int bits = PathCheck::checkPath(name, PathCheck::keepDirName, drive, dir, fname, ext, name);
  if (bits < 0) return bits;
  if (!(bits & PathCheck::nameGiven) || (bits & PathCheck::wildcardGiven)) return PathCheck::errDots;
  // Kept because the PATH loop overwrites name, while the host program test below needs the path
  // as first resolved.
  const std::string given = name;
  int kind = kindOf(name, bits, ext);
  // PATH is searched only for a name written without drive and directory.
  bool bare = !(bits & (PathCheck::driveGiven | PathCheck::dirGiven));
  std::vector<std::string> path;
  if (bare) path = dos::searchPath();
  for (size_t i = 0; kind == kindNotFound && i < path.size(); ++i) {
    std::string candidate = withSeparator(path[i]) + fname + ext;
    // Separate outputs, so that fname and ext stay intact for the next PATH element.
    std::string d, di, f, e;
    int b = PathCheck::checkPath(candidate, PathCheck::keepDirName, d, di, f, e, candidate);
    if (b < 0) continue;
    name = candidate;
    kind = kindOf(name, b, ext);
  }
  // Last, a host program that has no extension at all, where the name points
  // and then along PATH.
  if (kind == kindNotFound && ext.empty()) {
    if (dos::isHostProgram(given)) {
      name = given;
      return kindProgram;
    }
    for (const std::string& element : path) {
      std::string candidate = dos::expandPath(withSeparator(element) + fname);
      if (!dos::isHostProgram(candidate)) continue;
      name = candidate;
      return kindProgram;
    }
  }
  return kind;
}

void findCommandInterpreter() {
  if (!comspecPath.empty()) return;
  std::string value = withoutLeadingBlanks(dos::getEnv("COMSPEC"));
  if (value.empty()) value = hostShell;
  comspecArgs.clear();
  size_t cut = firstDelimiter(value, nameDelimiters);
  // cut is 1-based. "C:\COMMAND.COM /E:512" gives cut = 15: the path keeps its 14 characters and
  // comspecArgs becomes "/E:512 ".
  if (cut) {
    comspecArgs = withoutLeadingBlanks(value.substr(cut - 1));
    if (!comspecArgs.empty()) comspecArgs += " ";
    value.resize(cut - 1);
  }
  // A value that starts with "/" names the interpreter by its host path.
  comspecPath = !value.empty() && value[0] == '/' ? dos::toDos(value) : value;
  // The test for empty must come first: findExecutable answers an empty name from comspecPath,
  // here the same variable, and the fallback below would be skipped.
  if (!comspecPath.empty() && findExecutable(comspecPath) != kindNotFound) return;
  comspecPath = "COMMAND.COM";
  comspecArgs.clear();
  // Left empty, comspecPath reports that there is no interpreter and makes the next call search
  // again.
  if (findExecutable(comspecPath) == kindNotFound) comspecPath.clear();
}

size_t firstDelimiter(const std::string& text, const std::string& delimiters) {
  size_t p = text.find_first_of(delimiters);
  return p == std::string::npos ? 0 : p + 1;
}

bool parseRedirection(std::string& params, size_t start, std::string& stdinName,
                      std::string& stdoutName, std::string& stderrName) {
  size_t p = params.find_first_of("<>", start);
  while (p != std::string::npos) {
    size_t q = p + 1;
    std::string* target = &stdinName;
    bool append = false;
    if (params[p] == '>') {
      target = &stdoutName;
      if (q < params.size() && params[q] == '&') {
        target = &stderrName;
        ++q;
      }
      if (q < params.size() && params[q] == '>') {
        append = true;
        ++q;
      }
    }
    while (q < params.size() && isBlank(params[q])) ++q;
    size_t end = q;
    while (end < params.size() && nameDelimiters.find(params[end]) == std::string::npos) ++end;
    std::string fileName = params.substr(q, end - q);
    params = params.substr(0, p) + params.substr(end);
    // The targets must be empty on entry, since a filled one counts as a stream named twice. On
    // false, params has already lost this redirection.
    if (fileName.empty() || !target->empty()) return false;
    *target = (append ? ">" : "") + fileName;
    // The cut moved the rest of the text down to p, so the search resumes there. "A <IN >>LOG B"
    // leaves "A", three blanks and "B", with "IN" for input and ">LOG" for output.
    p = params.find_first_of("<>", p);
  }
  return true;
}

int execSwapped(const std::string& prog, const std::string& params, int /*swapFlags*/,
                int /*neededParas*/, bool /*ownEnv*/) {
  std::string program = dos::shortString(prog);
  std::string tail = dos::shortString(params);
  findCommandInterpreter();
  int kind = findExecutable(program);
  // Subtracting the negative error adds it: -2 gives 0202h, and -7 gives 0207h, which is
  // resultNoInterpreter.
  if (kind <= 0) return resultNotFound - kind;
  if ((kind == kindBatch || kind == kindInterpreterOnly) && comspecPath.empty())
    return resultNoInterpreter;
  if (kind == kindBatch) {
    if (interpreterIsHostProgram())
      tail = comspecArgs + dos::quotedWord(dos::toHost(program)) + " " + tail;
    else
      tail = comspecArgs + "/c " + dos::quotedWord(program) + " " + tail;
    program = comspecPath;
  } else if (kind == kindInterpreterOnly) {
    tail = comspecArgs + tail;
    program = comspecPath;
  }
  dos::ChildStreams streams;
  // The tail is searched after the interpreter's options have been joined to it, so a redirection
  // written in COMSPEC takes effect too.
  size_t redirect = tail.find_first_of("<>");
  if (redirect != std::string::npos &&
      !parseRedirection(tail, redirect, streams.input, streams.output, streams.error))
    return resultRedirection;
  dos::ExecResult run = dos::execProgram(program, dos::splitCommandTail(tail), streams);
  // A bare 0600h means a malformed redirection; a stream that failed to open adds its error, so 2
  // gives 0602h.
  if (run.streamError) return resultRedirection + run.streamError;
  if (run.loadError) return resultLoadFailed + run.loadError;
  return run.exitWord;
}

}  // namespace SwapExec
