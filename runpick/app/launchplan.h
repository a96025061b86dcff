// What a launch runs: the program and parameters taken from the edited command
// line, with the prefixes that the entry's directives ask for, and how it runs.
#pragma once

#include <string>

#include "runpick/menufile/menufile.h"

namespace Runpick {

enum class RunKind { swapped, swapFileOnly, noSwap };

struct LaunchPlan {
  std::string program;
  std::string parameters;
  RunKind kind = RunKind::swapped;
};

// The Pipewin window spec for the right pane, with its blank.
std::string pipewinSpec(bool noSaverHandedOn);

// `edited` is row 25 from the column after the prompt to column 80.
LaunchPlan planLaunch(const std::string& edited, const MenuFile::MenuEntry& entry,
                      bool noSaver, const std::string& tempDir, const std::string& programDir);

}  // namespace Runpick
