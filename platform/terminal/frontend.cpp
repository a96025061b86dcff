#include "platform/terminal/frontend.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/dos/childhooks.h"
#include "platform/dos/resultfile.h"
#include "platform/machine/machine.h"
#include "platform/script/script.h"
#include "platform/terminal/session.h"
#include "platform/terminal/streamfrontend.h"

namespace terminal {

namespace {

machine::FrontEnd* own = nullptr;  // the front end this process started
SessionOwner* owner = nullptr;     // the session's terminal and console, when this process owns them
bool started = false;

void beforeChild() {
  if (machine::frontEnd()) machine::frontEnd()->handOver();
}

void afterChild() {
  syncConsole(owner);
  if (machine::frontEnd()) machine::frontEnd()->takeBack();
}

// A scripted session's first process owns the console: the script's front end,
// with the console given back when it stops.
class ScriptedSession : public script::ScriptFrontEnd {
 public:
  using ScriptFrontEnd::ScriptFrontEnd;
  void stop() override {
    ScriptFrontEnd::stop();
    if (owner) owner->stop();
  }
};

// The terminal the session starts on: the first program's standard input and
// output are a terminal, which is then opened as the controlling terminal (the
// owner keeps it whatever becomes of its standard streams); -1 when there is none.
int sessionTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return -1;
  return open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
}

void atExit() { stopFrontEnd(); }

const int fatalSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV,
                            SIGBUS, SIGFPE, SIGILL,  SIGABRT};

void onFatalSignal(int sig) {
  dos::removeResultTemporaries();
  if (owner) owner->emergencyRestore();
  signal(sig, SIG_DFL);
  raise(sig);
}

void onResize(int) { SessionOwner::noteResize(); }
void onContinue(int) { SessionOwner::noteContinue(); }

void catchSignals() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = onFatalSignal;
  for (int sig : fatalSignals) {
    struct sigaction old;
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // left ignored, as the parent wanted
    sigaction(sig, &sa, nullptr);
  }
  sa.sa_handler = onResize;
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = onContinue;
  sigaction(SIGCONT, &sa, nullptr);
}

// The script's path made absolute, so that children that start elsewhere find it.
std::string absoluteScript(const char* path) {
  char full[PATH_MAX];
  if (path[0] != '/' && realpath(path, full)) {
    setenv("QL_SCRIPT", full, 1);
    return full;
  }
  return path;
}

}  // namespace

void startFrontEnd() {
  if (started) return;
  started = true;
  machine::state();
  const char* scriptFile = std::getenv("QL_SCRIPT");
  int tty = -1;
  if (scriptFile && *scriptFile) {
    own = new ScriptedSession(absoluteScript(scriptFile));
    if (!consoleOwned()) {
      owner = new SessionOwner;
      if (!owner->start(-1)) {
        delete owner;
        owner = nullptr;
      }
    }
  } else if (terminalOwned()) {
    own = new SessionFrontEnd(nullptr);
  } else if ((tty = sessionTerminal()) >= 0) {
    catchSignals();
    owner = new SessionOwner;
    owner->start(tty);
    own = new SessionFrontEnd(owner);
  } else {
    own = new StreamFrontEnd(STDIN_FILENO);
  }
  machine::setFrontEnd(own);
  dos::setChildHooks({beforeChild, afterChild});
  std::atexit(atExit);
}

void stopFrontEnd() {
  if (own) own->stop();
}

}  // namespace terminal
