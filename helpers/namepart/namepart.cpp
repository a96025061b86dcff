// Namepart: prints the name part of the path given as its first parameter, for
// batch files that capture it through output redirection.
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"

namespace {

void namepartMain() {
  std::string full = dos::expandPath(dos::paramStr(1));
  std::string name = dos::splitPath(full).name.substr(0, 8);
  std::fputs((name + "\r\n").c_str(), stdout);
  dos::halt(0);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, namepartMain); }
