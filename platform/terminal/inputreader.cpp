#include "platform/terminal/inputreader.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace terminal {

namespace {

const int sequenceWaitMs = 25;  // the rest of an escape sequence comes within this

int64_t nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Waits up to ms for the descriptor to become readable (or to end); true when it is.
bool readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  int64_t deadline = nowMs() + ms;
  for (;;) {
    int r = ::poll(&p, 1, ms);
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
    ms = int(deadline - nowMs());
    if (ms < 0) ms = 0;
  }
}

}  // namespace

InputRead readInput(int fd, int waitMs, KeyDecoder& decoder,
                    const std::function<void(const std::vector<InputEvent>&)>& deliver) {
  if (!readable(fd, waitMs)) return InputRead::Nothing;
  for (;;) {
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      deliver(decoder.flush());
      return InputRead::Ended;
    }
    deliver(decoder.feed(std::string_view(buf, size_t(n))));
    if (!decoder.pending()) return InputRead::Taken;
    if (!readable(fd, sequenceWaitMs)) {
      deliver(decoder.flush());
      return InputRead::Taken;
    }
  }
}

}  // namespace terminal
