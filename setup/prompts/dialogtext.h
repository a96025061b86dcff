// Coloured pieces of the setup dialogs' lines: the boxed banner and key hints,
// written as runs of text each in its own colour.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/crt/crt.h"

namespace SetupPrompts {

using Run = std::pair<uint8_t, std::string>;

// Writes the runs; a line end follows when `endLine` is set.
void putRuns(std::initializer_list<Run> runs, bool endLine = true);

inline Run inWhite(const std::string& s) { return {Crt::white, s}; }
inline Run inBlack(const std::string& s) { return {Crt::black, s}; }
inline Run inRed(const std::string& s) { return {Crt::red, s}; }

// The boxed banner: the red title, the black version text and the rights line.
void showDialogBanner(const std::string& redTitle, const std::string& versionText,
                      const std::string& rightsLine);

}  // namespace SetupPrompts
