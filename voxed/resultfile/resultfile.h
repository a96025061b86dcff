// The files Voxed writes for keeps (a saved PRG, the test note, the exchange
// file): each is written whole under a temporary name beside its target and
// moved over the target only when complete, so a full disk or a refused write
// leaves the previous file as it was.
#pragma once

#include <string>
#include <vector>

namespace Voxed {

enum class ResultWrite {
  written,     // the target holds the lines
  notCreated,  // no file could be made beside the target; nothing changed
  notWritten,  // a write, the close or the move failed; the target is as it was
};

// Writes the lines, each followed by CR LF, into the file at `dosPath`.
ResultWrite writeResultFile(const std::string& dosPath, const std::vector<std::string>& lines);

// The temporary name a result is written under: the target's directory and
// name with the extension ".$$$" (".$$1" for a target that has that one).
std::string temporaryNameBeside(const std::string& dosPath);

}  // namespace Voxed
