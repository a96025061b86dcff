// sanitizeprobe MODE: does one thing that the sanitizer build must report or let by.
//   exit N      ends through exit(N), nothing wrong
//   leak        ends with a heap block that nothing points at
//   overflow    reads one byte past a heap block
//   signed      overflows a signed int
//   child MODE  starts itself with MODE, the child's stderr thrown away, and ends
//               with 0 whatever the child did
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void* volatile lastBlock;
volatile int largest = INT_MAX;

// `childArgv` is the parent's own from "child" on: "child" stands as the name.
int startChild(char** childArgv) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
    execv("/proc/self/exe", childArgv);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "exit") == 0) std::exit(std::atoi(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "child") == 0) return startChild(argv + 1);
  if (argc == 2 && std::strcmp(argv[1], "leak") == 0) {
    lastBlock = std::malloc(64);
    lastBlock = nullptr;
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "overflow") == 0) {
    size_t size = std::strlen(argv[1]);
    char* block = new char[size];
    volatile char past = block[size];
    (void)past;
    delete[] block;
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "signed") == 0) return (largest + 1) & 1;
  std::fprintf(stderr, "usage: sanitizeprobe exit N | leak | overflow | signed | child MODE\n");
  return 2;
}
