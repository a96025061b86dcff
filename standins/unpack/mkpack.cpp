// mkpack ARCHIVE DIR: packs a host directory into a distribution archive.
#include <cstdio>

#include "standins/unpack/archive.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkpack ARCHIVE DIR\n");
    return 2;
  }
  return Archive::pack(argv[2], argv[1]) ? 0 : 1;
}
