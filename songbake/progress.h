// The progress lines that Songbake prints for every line of the LST file.
#pragma once

#include <string>

namespace Songbake {

struct Progress {
  int totalLines = 0;  // N
  std::string instrumentField;  // first field of the current instrument line, as typed
};

extern Progress progress;

// "   Line n/N: text", n right-aligned in as many columns as N has digits; the
// first call writes an empty line before it.
void printLine(int n, const std::string& text);
// "   Line n/N: <first field> ..." for an instrument line.
void printInstrumentLine(int n, const std::string& firstField);
// "   Line n/N (<first field>): text" for the lines inside a block.
void printBlockLine(int n, const std::string& text);

}  // namespace Songbake
