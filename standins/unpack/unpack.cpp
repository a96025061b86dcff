// UNPACK.DAT: unpacks a distribution archive, "-o <archive> -d <directory>".
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "standins/unpack/archive.h"

namespace {

void unpackMain() {
  std::string archive, dir;
  for (int i = 1; i <= dos::paramCount(); ++i) {
    std::string w = dos::upperCase(dos::paramStr(i));
    // Only the switch is compared in upper case; its value is fetched again, so the path keeps its
    // spelling. ++i steps over the value. A switch that is the last word has no value and is
    // ignored, which leaves its path empty for the check below.
    if (w == "-O" && i < dos::paramCount()) archive = dos::paramStr(++i);
    else if (w == "-D" && i < dos::paramCount()) dir = dos::paramStr(++i);
  }
  if (archive.empty() || dir.empty()) {
    std::printf("UNPACK: -o <archive> -d <directory>\n");
    dos::halt(2);
  }
  std::printf("Unpacking %s to %s\n", archive.c_str(), dir.c_str());
  std::string error = Archive::unpack(dos::toHost(archive), dos::toHost(dir));
  if (!error.empty()) {
    std::printf("UNPACK: %s: %s\n", archive.c_str(), error.c_str());
    dos::halt(1);
  }
  dos::halt(0);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, unpackMain); }
