// What the frames of the spectrum tools share: the parameters, the banner, the
// error report and the check of free disk space before a conversion.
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

// Error 2 when the current drive has fewer than `bytes` free bytes, else 0.
int checkFreeSpace(int64_t bytes);

}  // namespace ToolFrame
