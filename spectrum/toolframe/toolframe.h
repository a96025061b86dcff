// What the frames of the spectrum tools share: the parameters, the banner, the
// error report, and the checks of the destination before a conversion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ToolFrame {

// The program's parameters, in order.
std::vector<std::string> commandWords();

// The boxed banner with the program's title line (38 characters).
void showBanner(const std::string& titleLine);

// A message that names a file: the text, then the path on a new line, indented
// by ten blanks, and a full stop.
std::string pathMessage(const std::string& text, const std::string& path);

// An empty line, "   ERROR: " and the message, and a line end.
void printError(const std::string& message);

// Error 2 when the drive that `dosPath` lies on has fewer than `bytes` free
// bytes, else 0.
int checkFreeSpace(const std::string& dosPath, int64_t bytes);

// Whether the destination would overwrite the source: the same file, or the
// source being the file the result is written under until it is complete.
bool sourceIsDestination(const std::string& sourceDosPath, const std::string& targetDosPath);

// The test-create of the destination: whether its result file can be made. The
// target is left as it is.
bool canCreateResult(const std::string& targetDosPath);

}  // namespace ToolFrame
