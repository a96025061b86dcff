// screendump: prints the text screen of the machine named by QL_MACHINE (an
// ordinary machine file left by a finished program), as the script's dump step
// writes it.
#include <cstdio>
#include <cstdlib>

#include "platform/script/script.h"

int main() {
  if (!std::getenv("QL_MACHINE")) {
    std::fprintf(stderr, "screendump: QL_MACHINE names no machine file\n");
    return 2;
  }
  std::string dump = script::screenDump();
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  return 0;
}
