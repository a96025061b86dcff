/*
 * Runs a child program and reports how it ended. execProgram checks the program and opens the
 * redirections first, so that failures up to there return before the terminal is handed over. It
 * then forks, and startChild arranges signals and descriptors and calls execve. The two sides talk
 * over a close-on-exec pipe: an errno in it means the program did not start, end of file means
 * that it did. The remaining routines take command tails apart, quote words and look at programs
 * and the search path.
 */
#include "platform/dos/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

#include "platform/dos/childhooks.h"
#include "platform/dos/dos.h"

extern char** environ;

namespace dos {

namespace {

int loadErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return errFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return errPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
    case EISDIR: return errAccessDenied;
    case ENOEXEC:
    case EINVAL: return errBadFormat;
    case ENOMEM:
    case E2BIG:
    case EAGAIN: return errNotEnoughMemory;
    default: return errorFromErrno(err);
  }
}

bool isNullDevice(const std::string& name) {
  size_t cut = name.find_last_of("\\/:");
  std::string last = upperCase(cut == std::string::npos ? name : name.substr(cut + 1));
  // Upper-casing first lets nul match; C:\TEMP\nul.txt is the null device too, while NULL.TXT is
  // an ordinary name.
  return last == "NUL" || last.compare(0, 4, "NUL.") == 0;
}

// Opens one redirection file; returns the descriptor or -1 with `err` set.
int openStream(const std::string& name, bool forInput, int& err) {
  bool append = !forInput && !name.empty() && name[0] == '>';
  std::string dosName = append ? name.substr(1) : name;
  std::string host = isNullDevice(dosName) ? std::string("/dev/null") : toHost(dosName);
  if (host.empty()) {
    err = errPathNotFound;
    return -1;
  }
  int fd;
  if (forInput) {
    fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  } else if (append) {
    fd = open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // The offset is put at the end once; a device or pipe that cannot seek (ESPIPE) is accepted as
    // it is.
    if (fd >= 0 && lseek(fd, 0, SEEK_END) < 0 && errno != ESPIPE) {
      close(fd);
      fd = -1;
    }
  } else {
    fd = open(host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  if (fd < 0) {
    err = (errno == ENOENT && !forInput) ? errPathNotFound : errorFromErrno(errno);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    err = errAccessDenied;
    return -1;
  }
  return fd;
}

void closeRange(unsigned lo, unsigned hi) {
  if (lo > hi) return;
  if (close_range(lo, hi, 0) == 0) return;
  long max = sysconf(_SC_OPEN_MAX);
  unsigned top = max > 0 && unsigned(max) - 1 < hi ? unsigned(max) - 1 : hi;
  for (unsigned fd = lo; fd <= top; ++fd) close(int(fd));
}

// The descriptor of the machine state that every suite process of a session
// shares, when QL_MACHINE names it as /proc/self/fd/<n>; -1 otherwise.
int sharedMachineFd() {
  const std::string prefix = "/proc/self/fd/";
  std::string name = getEnv("QL_MACHINE");
  if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) return -1;
  int fd = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    // Refusing values above 100000 before the next digit keeps fd at 1000009 at most, so the int
    // cannot overflow.
    if (name[i] < '0' || name[i] > '9' || fd > 100000) return -1;
    fd = fd * 10 + (name[i] - '0');
  }
  return fd > 2 ? fd : -1;
}

// In the child: the redirections onto 0..2, every other descriptor closed but
// the error pipe and the shared machine state, then the program. Reports a failed
// start through the pipe.
[[noreturn]] void startChild(const std::string& host, char** argv, const int (&fds)[3],
                             int errPipe, int machineFd, const struct sigaction (&oldSignals)[2]) {
  // Ignored signals stay ignored across execve, so the handling from before the run must come back
  // here, or Ctrl-C would not reach the program.
  sigaction(SIGINT, &oldSignals[0], nullptr);
  sigaction(SIGQUIT, &oldSignals[1], nullptr);
  for (int k = 0; k < 3; ++k) {
    if (fds[k] < 0) continue;
    // dup2 onto itself does nothing and would leave close-on-exec set, so the flag is cleared by
    // hand; a real dup2 leaves it clear on the copy.
    if (fds[k] == k)
      fcntl(k, F_SETFD, 0);
    else
      dup2(fds[k], k);
  }
  // Sorted, the two entries leave three ranges to close. With 5 and 9 these are 3 to 4, 6 to 8 and
  // 10 up; without a machine descriptor both entries are the pipe and the middle range is empty.
  unsigned keep[2] = {unsigned(errPipe), machineFd > 2 ? unsigned(machineFd) : unsigned(errPipe)};
  if (keep[0] > keep[1]) std::swap(keep[0], keep[1]);
  closeRange(3, keep[0] - 1);
  closeRange(keep[0] + 1, keep[1] - 1);
  closeRange(keep[1] + 1, UINT_MAX);
  execve(host.c_str(), argv, environ);
  // Reached only when execve fails. _exit skips the stdio buffers and exit handlers that were
  // copied from the parent.
  int err = errno;
  ssize_t ignored = write(errPipe, &err, sizeof err);
  (void)ignored;
  _exit(127);
}

}  // namespace

ExecResult execProgram(const std::string& program, const std::vector<std::string>& args,
                       const ChildStreams& streams) {
  ExecResult result;
  std::string host = toHost(program);
  struct stat st;
  if (host.empty()) {
    result.loadError = errPathNotFound;
    return result;
  }
  if (stat(host.c_str(), &st) != 0) {
    result.loadError = loadErrorFromErrno(errno);
    return result;
  }
  if (S_ISDIR(st.st_mode)) {
    result.loadError = errAccessDenied;
    return result;
  }

  int fds[3] = {-1, -1, -1};
  const std::string* names[3] = {&streams.input, &streams.output, &streams.error};
  auto closeStreams = [&fds] {
    for (int& fd : fds)
      if (fd >= 0) {
        close(fd);
        fd = -1;
      }
  };
  for (int k = 0; k < 3; ++k) {
    if (names[k]->empty()) continue;
    int err = 0;
    fds[k] = openStream(*names[k], k == 0, err);
    if (fds[k] < 0) {
      closeStreams();
      result.streamError = err;
      return result;
    }
  }

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    closeStreams();
    result.loadError = errTooManyOpenFiles;
    return result;
  }
  // Keep the error pipe clear of descriptors 0..2, which the child rearranges.
  for (int& fd : pipeFds) {
    if (fd > 2) continue;
    // If the duplicate fails, fd becomes -1; no fork is made below and the run ends as out of
    // memory.
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    fd = moved;
  }

  std::vector<std::string> words;
  words.push_back(host);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into words, which must not change from here until the fork.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  beforeChild();
  struct sigaction ignore {}, oldSignals[2];
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldSignals[0]);
  sigaction(SIGQUIT, &ignore, &oldSignals[1]);
  // Text still buffered goes out now, ahead of anything the child prints.
  std::fflush(nullptr);

  int machineFd = sharedMachineFd();
  pid_t pid = pipeFds[0] < 0 || pipeFds[1] < 0 ? -1 : fork();
  if (pid == 0) startChild(host, argv.data(), fds, pipeFds[1], machineFd, oldSignals);
  // The parent must drop its copy of the write end, otherwise the read below would never see end
  // of file.
  if (pipeFds[1] >= 0) close(pipeFds[1]);
  closeStreams();
  if (pid < 0) {
    result.loadError = errNotEnoughMemory;
  } else {
    int childErr = 0;
    ssize_t n;
    do n = read(pipeFds[0], &childErr, sizeof childErr);
    while (n < 0 && errno == EINTR);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A whole int in the pipe is the errno of the failed start. Otherwise an exit with 3 gives
    // 0x0003 and an end by signal 0x0100.
    if (n == ssize_t(sizeof childErr))
      result.loadError = loadErrorFromErrno(childErr);
    else if (WIFEXITED(status))
      result.exitWord = WEXITSTATUS(status) & 0xFF;
    else
      result.exitWord = 0x0100;
  }
  if (pipeFds[0] >= 0) close(pipeFds[0]);
  sigaction(SIGINT, &oldSignals[0], nullptr);
  sigaction(SIGQUIT, &oldSignals[1], nullptr);
  afterChild();
  return result;
}

bool isHostProgram(const std::string& dosPath) {
  std::string host = toHost(dosPath);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(host.c_str(), X_OK) == 0;
}

std::vector<std::string> splitCommandTail(const std::string& tail) {
  std::vector<std::string> words;
  std::string cur;
  bool inWord = false, quoted = false;
  // Quotes may open inside a word: A"B C"D is the one word AB CD. Without a closing quote the word
  // runs on to the end of the tail.
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(cur);
      cur.clear();
      inWord = false;
    } else {
      cur += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(cur);
  return words;
}

std::string quotedWord(const std::string& word) {
  if (word.find_first_of(" \t") == std::string::npos) return word;
  return "\"" + word + "\"";
}

std::vector<std::string> searchPath() {
  std::vector<std::string> dirs;
  std::string path = getEnv("PATH");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string element = path.substr(start, end - start);
    // Absolute elements are translated; relative ones stay as written.
    if (!element.empty()) dirs.push_back(element[0] == '/' ? toDos(element) : element);
    start = end + 1;
  }
  return dirs;
}

}  // namespace dos
