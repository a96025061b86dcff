/*
 * Thin helpers around the dos and Banner layers, with no state kept between calls. The checks only
 * return their finding; printing it is left to the caller.
 */
#include "spectrum/toolframe/toolframe.h"

#include <cstdio>

#include "common/banner.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "platform/dos/resultfile.h"

namespace ToolFrame {

std::vector<std::string> commandWords() { return dos::paramList(); }

void showBanner(const std::string& titleLine) {
  Banner::showBanner(titleLine, " (C) The Quenlore team. Rights kept.  ");
}

std::string pathMessage(const std::string& text, const std::string& path) {
  return text + "\n          " + path + ".";
}

void printError(const std::string& message) {
  std::printf("\n   ERROR: %s\n", message.c_str());
  // Flushed at once, so the message is out even if the program then ends without flushing stdio.
  std::fflush(stdout);
}

int checkFreeSpace(const std::string& dosPath, int64_t bytes) {
  // Exactly `bytes` free is enough: with 1000 needed, 1000 free gives 0 and 999 gives 2.
  return dos::diskFree(dosPath) < bytes ? 2 : 0;
}

bool sourceIsDestination(const std::string& sourceDosPath, const std::string& targetDosPath) {
  return dos::sameFile(sourceDosPath, targetDosPath) ||
         dos::sameFile(sourceDosPath, dos::temporaryNameBeside(targetDosPath));
}

bool canCreateResult(const std::string& targetDosPath) {
  dos::ResultFile probe;
  return probe.create(targetDosPath) == 0;
}

}  // namespace ToolFrame
