// Prints every open file descriptor above standard error, one per line.
#include <fcntl.h>

#include <cstdio>

int main() {
  for (int fd = 3; fd < 1024; ++fd)
    if (fcntl(fd, F_GETFD) != -1) std::printf("%d\n", fd);
  return 0;
}
