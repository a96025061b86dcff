/*
 * Runs a command in a forked copy of this process and passes its output to a callback piece by
 * piece. One pipe carries the output, a second the result word, so the two can't mix. The parent
 * reads the output to its end, then the word, then reaps the child.
 */
#include "standins/pipewin/commandrun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/childhooks.h"
#include "ui/swapexec/swapexec.h"

namespace Pipewin {

namespace {

// The result when a pipe or the fork fails, or when the child ends without sending its word.
const int failedRun = 0x0200;

ssize_t readSome(int fd, void* buf, size_t n) {
  ssize_t got;
  do got = read(fd, buf, n);
  while (got < 0 && errno == EINTR);
  return got;
}

void writeAll(int fd, const void* buf, size_t n) {
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t put = write(fd, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    p += put;
    n -= size_t(put);
  }
}

// The runner: a copy of this process whose standard output and error are the
// output pipe. It spawns the command, sends the result word back and ends.
[[noreturn]] void runner(const std::string& command, const std::string& params, int outWrite,
                         int resultWrite) {
  dos::setChildHooks({});
  dup2(outWrite, 1);
  dup2(outWrite, 2);
  close(outWrite);
  int result = SwapExec::execSwapped(command, params, SwapExec::swapAnyMedium, 0xFFFF, false);
  writeAll(resultWrite, &result, sizeof result);
  // Unlike exit(), _exit runs no exit handlers and flushes no stdio buffers, which are copies of
  // the parent's.
  _exit(0);
}

}  // namespace

int runCommand(const std::string& command, const std::string& params,
               const std::function<void(const char*, size_t)>& output) {
  int out[2], res[2];
  // Close-on-exec keeps these descriptors out of the spawned command; the dup2 copies on 1 and 2
  // lack the flag and stay open for it.
  if (pipe2(out, O_CLOEXEC) != 0) return failedRun;
  if (pipe2(res, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return failedRun;
  }
  // Text still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    close(res[0]);
    runner(command, params, out[1], res[1]);
  }
  // The parent must drop its own write ends, or the reads below would never see the end of the
  // pipes.
  close(out[1]);
  close(res[1]);
  int result = failedRun;
  if (pid > 0) {
    char buf[4096];
    ssize_t got;
    while ((got = readSome(out[0], buf, sizeof buf)) > 0) output(buf, size_t(got));
    // Read only after the output is drained: waiting for the word first would hang once a command
    // filled the output pipe.
    int word = 0;
    if (readSome(res[0], &word, sizeof word) == ssize_t(sizeof word)) result = word;
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  close(out[0]);
  close(res[0]);
  return result;
}

}  // namespace Pipewin
