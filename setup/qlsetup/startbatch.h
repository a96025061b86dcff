// StartBatch: the start batch file QL.BAT, written from the setup selections.
#pragma once

#include <string>
#include <vector>

namespace StartBatch {

struct Selections {
  bool fpuPresent = false;
  std::string fastTempDir;  // upper case with trailing "\", empty = none
  std::string printDevice = "PRN";
  bool soundBlasterPresent = false;
  bool svgaEnabled = false;
};

// The 49 lines of QL.BAT for the selections, with the suite in `currentDir`.
std::vector<std::string> startBatchLines(const Selections& s, const std::string& currentDir);

// Saves an old QL.BAT as QL.BAK and writes the new one in the current directory,
// reporting both steps on the console through `say` (one call per screen line).
void writeStartBatch(const Selections& s, void (*say)(const std::string& line));

}  // namespace StartBatch
