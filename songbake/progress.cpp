/*
 * Formats progress lines from the shared progress state and passes them to one routine, which
 * writes to stdout unless quiet is set.
 */
#include "songbake/progress.h"

#include <cstdio>

#include "songbake/songbake.h"

namespace Songbake {

Progress progress;

namespace {

bool started = false;

std::string lineNumber(int n) {
  std::string total = std::to_string(progress.totalLines);
  std::string s = std::to_string(n);
  // With 120 total lines, 7 gets two spaces; the check keeps the unsigned subtraction from
  // wrapping.
  if (s.size() < total.size()) s.insert(0, total.size() - s.size(), ' ');
  return "   Line " + s + "/" + total;
}

void emit(const std::string& text) {
  if (settings.quiet) return;
  if (!started) {
    std::fputs("\n", stdout);
    started = true;
  }
  std::fputs(text.c_str(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

}  // namespace

void printLine(int n, const std::string& text) { emit(lineNumber(n) + ": " + text); }

void printInstrumentLine(int n, const std::string& firstField) {
  emit(lineNumber(n) + ": " + firstField + " ...");
}

// printInstrumentLine does not store its field, so progress.instrumentField must be set before
// this call.
void printBlockLine(int n, const std::string& text) {
  emit(lineNumber(n) + " (" + progress.instrumentField + "): " + text);
}

}  // namespace Songbake
