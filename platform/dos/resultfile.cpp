#include "platform/dos/resultfile.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/dos/dos.h"

namespace dos {

namespace {

// The host paths of the temporary files open in this process, for the signal
// handler: fixed storage, so that removing them needs nothing but unlink.
const int maxPending = 16;
const size_t maxPathBytes = 4096;
char pendingPaths[maxPending][maxPathBytes];
std::atomic<bool> pendingUsed[maxPending];

struct sigaction previousActions[3];
const int cleanedSignals[3] = {SIGHUP, SIGINT, SIGTERM};
bool handlersInstalled = false;

void removePending() {
  for (int i = 0; i < maxPending; ++i)
    if (pendingUsed[i].load()) unlink(pendingPaths[i]);
}

void onFatalSignal(int sig) {
  removePending();
  for (int i = 0; i < 3; ++i) {
    if (cleanedSignals[i] != sig) continue;
    const struct sigaction& old = previousActions[i];
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN) {
      old.sa_handler(sig);  // a front end restores the terminal and ends the process
    }
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void onFileSizeLimit(int) {}  // the write then fails with EFBIG

// Installed once, before the first temporary file exists. A handler that
// another layer installs later (the terminal's) calls this one through
// chainResultCleanup, so the order of installing does not matter.
void installHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = onFatalSignal;
  for (int i = 0; i < 3; ++i) {
    sigaction(cleanedSignals[i], nullptr, &previousActions[i]);
    if (previousActions[i].sa_handler == SIG_IGN) continue;  // left ignored, as the parent wanted
    sigaction(cleanedSignals[i], &sa, nullptr);
  }
  sa.sa_handler = onFileSizeLimit;
  sigaction(SIGXFSZ, &sa, nullptr);
}

int addPending(const std::string& hostPath) {
  if (hostPath.size() >= maxPathBytes) return -1;
  installHandlers();
  for (int i = 0; i < maxPending; ++i) {
    if (pendingUsed[i].load()) continue;
    std::memcpy(pendingPaths[i], hostPath.c_str(), hostPath.size() + 1);
    pendingUsed[i].store(true);
    return i;
  }
  return -1;
}

void dropPending(int slot) {
  if (slot >= 0) pendingUsed[slot].store(false);
}

}  // namespace

void removeResultTemporaries() { removePending(); }

std::string temporaryNameBeside(const std::string& dosPath) {
  const PathParts parts = splitPath(dosPath);
  return parts.dir + parts.name + (upperCase(parts.ext) == ".$$$" ? ".$$1" : ".$$$");
}

ResultFile::~ResultFile() { discard(); }

int ResultFile::create(const std::string& targetDosPath) {
  discard();
  // The target itself must be a file that could be written; opening it for
  // writing tells, without cutting it.
  if (dirExists(targetDosPath)) return errAccessDenied;
  if (fileExists(targetDosPath)) {
    File probe;
    const int err = probe.open(targetDosPath, File::WriteOnly);
    if (err != errNone) return err;
  }
  const std::string temporary = temporaryNameBeside(targetDosPath);
  // Listed for the signal handler before it exists, so that no moment is left
  // in which a signal could leave it behind.
  const int slot = addPending(toHost(temporary));
  const int err = file_.create(temporary);
  if (err != errNone) {
    dropPending(slot);
    return err;
  }
  target_ = targetDosPath;
  temporary_ = temporary;
  slot_ = slot;
  return errNone;
}

int ResultFile::commit() {
  if (temporary_.empty()) return errFileNotOpen;
  int err = file_.close();
  if (err == errNone) err = replaceFile(temporary_, target_);
  if (err != errNone) {
    discard();
    return err;
  }
  dropPending(slot_);
  slot_ = -1;
  temporary_.clear();
  return errNone;
}

void ResultFile::discard() {
  file_.close();
  if (!temporary_.empty()) deleteFile(temporary_);
  dropPending(slot_);
  slot_ = -1;
  temporary_.clear();
}

int ResultTextWriter::write(const std::string& text) {
  if (error_ != errNone) return error_;
  size_t put = 0;
  int err = result_.file().write(text.data(), text.size(), put);
  if (err == errNone && put != text.size()) err = errDiskWrite;
  error_ = err;
  return err;
}

int ResultTextWriter::commit() {
  if (error_ != errNone) {
    result_.discard();
    return error_;
  }
  return result_.commit();
}

ResultWrite writeResultLines(const std::string& dosPath, const std::vector<std::string>& lines) {
  ResultTextWriter file;
  if (file.create(dosPath) != errNone) return ResultWrite::notCreated;
  for (const std::string& line : lines)
    if (file.writeLine(line) != errNone) break;
  return file.commit() == errNone ? ResultWrite::written : ResultWrite::notWritten;
}

}  // namespace dos
