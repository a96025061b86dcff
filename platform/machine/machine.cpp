/*
 * Finds or creates the MachineState that the processes of a session share, and offers the lock,
 * the counters and the front-end calls around it. state() does the finding on first use and keeps
 * the address in mapped; Lock and the hand-over and counter functions reach the state through it.
 * The front end, by contrast, is a pointer of this process alone, and poll and refresh do nothing
 * while none is set.
 */
#include "platform/machine/machine.h"

#include <errno.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/mousedriver.h"
#include "platform/machine/poweron.h"

namespace machine {

namespace {

const char stateMagic[8] = {'Q', 'L', 'M', 'A', 'C', 'H', '1', 0};
const char* const stateVariable = "QL_MACHINE";
// The state's descriptor is kept at or above this number, out of the way of the
// descriptors that programs redirect.
const int stateFdFloor = 20;

MachineState* mapped = nullptr;
FrontEnd* current = nullptr;

// The size is checked before anything is mapped, because touching a mapping beyond the end of its
// file raises SIGBUS. The stored byte count must also match this program's structure.
bool validState(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || size_t(st.st_size) != sizeof(MachineState)) return false;
  char magic[sizeof stateMagic];
  if (pread(fd, magic, sizeof magic, 0) != ssize_t(sizeof magic)) return false;
  uint32_t bytes = 0;
  if (pread(fd, &bytes, sizeof bytes, offsetof(MachineState, bytes)) != ssize_t(sizeof bytes))
    return false;
  return std::memcmp(magic, stateMagic, sizeof magic) == 0 && bytes == sizeof(MachineState);
}

MachineState* mapState(int fd) {
  void* p = mmap(nullptr, sizeof(MachineState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return p == MAP_FAILED ? nullptr : static_cast<MachineState*>(p);
}

// A default mutex works only within one process, hence the shared attribute; the robust one lets a
// waiter go on when the holder has died. The type stays the default, not recursive, so a thread
// that holds a Lock must not take another.
void initLock(MachineState& s) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&s.lock, &attr);
  pthread_mutexattr_destroy(&attr);
}

// A fresh state in the descriptor (already sized).
MachineState* createIn(int fd) {
  MachineState* s = mapState(fd);
  if (!s) return nullptr;
  std::memset(s, 0, sizeof *s);
  initLock(*s);
  powerOn(*s);
  s->bytes = sizeof(MachineState);
  // The magic is stamped last, so validState rejects a file whose setup has not got this far.
  std::memcpy(s->magic, stateMagic, sizeof stateMagic);
  return s;
}

MachineState* openNamed(const std::string& name) {
  int fd = open(name.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    MachineState* s = validState(fd) ? mapState(fd) : nullptr;
    close(fd);
    return s;
  }
  // Only a missing file is created. A name under /proc/ stands for an inherited descriptor, which
  // cannot be made by opening it.
  if (errno != ENOENT || name.rfind("/proc/", 0) == 0) return nullptr;
  // With O_EXCL, a process that loses the race to create the file fails here and does not wipe the
  // winner's state.
  fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  MachineState* s = nullptr;
  if (ftruncate(fd, sizeof(MachineState)) == 0) s = createIn(fd);
  // The mapping outlives the descriptor.
  close(fd);
  return s;
}

MachineState* createShared() {
  int fd = memfd_create("ql-machine", 0);
  if (fd < 0) return nullptr;
  // Takes the lowest free number from the floor up, without close-on-exec. If that fails, the
  // original descriptor serves.
  int high = fcntl(fd, F_DUPFD, stateFdFloor);
  if (high >= 0) {
    close(fd);
    fd = high;
  }
  if (ftruncate(fd, sizeof(MachineState)) != 0) {
    close(fd);
    return nullptr;
  }
  MachineState* s = createIn(fd);
  if (!s) {
    close(fd);
    return nullptr;
  }
  // The descriptor stays open (and inherited) for the children.
  std::string name = "/proc/self/fd/" + std::to_string(fd);
  // Overwrites any earlier value, so children do not try a name that was rejected here.
  setenv(stateVariable, name.c_str(), 1);
  return s;
}

}  // namespace

// Works on the state it is given: mapped is still null at this point, so a call to state() or a
// Lock would start the creation again.
void powerOn(MachineState& s) {
  powerOnBios(s);
  powerOnMouse(s.mouse);
  powerOnClock(s);
  s.handOverDepth = 0;
  s.keyQueueHead = s.keyQueueTail = 0;
  s.scriptStep = 0;
  ++s.videoWrites;
}

MachineState& state() {
  if (mapped) return *mapped;
  const char* name = std::getenv(stateVariable);
  if (name && *name) mapped = openNamed(name);
  if (!mapped) mapped = createShared();
  // This state is not named in the environment, so a child cannot find it.
  if (!mapped) {
    // Without shared memory the process still runs, on a state of its own.
    static MachineState own;
    initLock(own);
    powerOn(own);
    own.bytes = sizeof own;
    mapped = &own;
  }
  return *mapped;
}

Lock::Lock() {
  MachineState& s = state();
  // EOWNERDEAD still grants the lock, but unless the mutex is marked consistent before the unlock,
  // it becomes unusable for everyone.
  if (pthread_mutex_lock(&s.lock) == EOWNERDEAD) pthread_mutex_consistent(&s.lock);
}

Lock::~Lock() { pthread_mutex_unlock(&state().lock); }

FrontEnd* setFrontEnd(FrontEnd* frontEnd) {
  FrontEnd* previous = current;
  current = frontEnd;
  return previous;
}

FrontEnd* frontEnd() { return current; }

// Call it without holding a Lock, since putKey, typeKey and mouseInput, which take in the input,
// lock for themselves.
void poll() {
  if (current) current->poll();
}

void refresh() {
  if (current) current->refresh();
}

void inputEnded() {
  // Stopping comes first, so that the message is written after the terminal has been given back.
  if (current) current->stop();
  std::fflush(stdout);
  std::fprintf(stderr, "The input ended while the program was waiting for it.\n");
  std::fflush(stderr);
  std::exit(inputEndedExitCode);
}

void beginHandOver() {
  Lock lock;
  ++state().handOverDepth;
}

void endHandOver() {
  Lock lock;
  if (state().handOverDepth > 0) --state().handOverDepth;
}

bool handedOver() {
  Lock lock;
  return state().handOverDepth > 0;
}

void noteVideoWrite() { ++state().videoWrites; }

void noteScreenChange() { ++state().screenChanges; }

// The kernel compares the word with seen again as it puts the caller to sleep, so a bump after the
// first test is not missed. It may also return early, on a signal for example, so callers must
// check the word themselves. 1500 ms becomes 1 s and 500000000 ns.
void waitWhile(const uint32_t& word, uint32_t seen, int ms) {
  if (__atomic_load_n(&word, __ATOMIC_ACQUIRE) != seen) return;
  timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000};
  syscall(SYS_futex, &word, FUTEX_WAIT, seen, &ts, nullptr, 0);
}

// The word must be bumped before this call, or a process about to sleep would still find the old
// value.
void wakeAll(const uint32_t& word) { syscall(SYS_futex, &word, FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0); }

// Signal 0 only tests for existence, and EPERM means the process exists under another user. Pids
// of 0 and below would address process groups, and 0 also marks a cleared owner.
bool processAlive(int32_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace machine
