// Namepart: prints the name part of the path given as its first parameter, for
// batch files that capture it through output redirection.
#include <cstdio>

#include "common/filenamesplit.h"
#include "platform/dos/program.h"

namespace {

void namepartMain() {
  std::fputs((FileNameSplit::namePart(dos::paramStr(1)) + "\r\n").c_str(), stdout);
  dos::halt(0);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, namepartMain); }
