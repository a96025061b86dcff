// A small interactive program for the tests of the screen, keyboard and mouse: it
// draws a box and text with FastVideo, reads keys and mouse presses and logs them
// (QL_PROBE_LOG=file, one line each: "key HHHH", "press left|right COL ROW"),
// stuffs keys and starts a copy of itself as a child.
//
//   probe          the parent: q quits, s stuffs "hi", c runs the child with a
//                  "k" stuffed for it, saving and restoring its screen around it
//   probe child    writes "CHILD" into the screen, logs the keys it reads, and
//                  ends after the key that follows the first one
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/childhooks.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "scopix/keystuffer/keystuffer.h"
#include "ui/cursor/cursorshape.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/mouse/mouse.h"

using namespace FastVideo;

namespace {

int logFd = -1;

void logLine(const std::string& line) {
  if (logFd < 0) return;
  std::string text = line + "\n";
  ssize_t n = write(logFd, text.data(), text.size());
  (void)n;
}

std::string hex4(uint16_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}

void drawBox(int top, int left, int bottom, int right, uint16_t attr) {
  fillRect(top, left, bottom - top + 1, right - left + 1, attr, ' ');
  fillRect(top, left + 1, 1, right - left - 1, attr, 0xCD);
  fillRect(bottom, left + 1, 1, right - left - 1, attr, 0xCD);
  fillRect(top + 1, left, bottom - top - 1, 1, attr, 0xBA);
  fillRect(top + 1, right, bottom - top - 1, 1, attr, 0xBA);
  fastWrite(top, left, attr, "\xC9");
  fastWrite(top, right, attr, "\xBB");
  fastWrite(bottom, left, attr, "\xC8");
  fastWrite(bottom, right, attr, "\xBC");
}

void showStatus(const std::string& text) {
  fillRect(20, 1, 1, 80, 0x70, ' ');
  fastWrite(20, 2, 0x70, text);
}

// Runs this program again as "probe child", with the terminal handed over.
int runChild() {
  dos::beforeChild();
  int code = -1;
  pid_t pid = fork();
  if (pid == 0) {
    execl("/proc/self/exe", "probe", "child", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) code = WEXITSTATUS(status);
  dos::afterChild();
  return code;
}

void logPresses() {
  static const char* const names[] = {"left", "right"};
  for (uint16_t b = 0; b < 2; ++b) {
    uint16_t status, count, x, y;
    Mouse::mouseButtonPress(b, status, count, x, y);
    if (count > 0)
      logLine(std::string("press ") + names[b] + " " + std::to_string(x / 8 + 1) + " " +
              std::to_string(y / 8 + 1));
  }
}

void parent() {
  fillRect(1, 1, 25, 80, 0x17, ' ');
  drawBox(3, 10, 9, 50, 0x1E);
  fastWriteCentred(3, 10, 50, 0x4F, " Probe ");
  fastWrite(5, 13, 0x1F, "Keys and mouse presses are logged.");
  fastWrite(7, 13, 0x1A, "q quits  s stuffs  c runs the child");
  gotoRowCol(12, 5);
  CursorShape::normalCursor();
  uint16_t status, buttons;
  Mouse::mouseReset(status, buttons);
  Mouse::mouseTextCursor(0, 0x00FF, 0x0C00);
  Mouse::mouseShow();
  machine::refresh();
  logLine("ready");
  for (;;) {
    logPresses();
    if (!machine::keyPressed()) continue;
    uint16_t pair = machine::readKeyPair();
    logLine("key " + hex4(pair));
    showStatus("key " + hex4(pair));
    char ch = char(pair & 0xFF);
    if (ch == 'q') break;
    if (ch == 's') KeyStuffer::stuffKeyString("hi");
    if (ch == 'c') {
      std::vector<uint8_t> saved(80 * 25 * 2);
      saveRect(1, 1, 25, 80, saved);
      KeyStuffer::flushKeyboard();
      KeyStuffer::stuffKey('k', 0x25);
      int code = runChild();
      restoreRect(1, 1, 25, 80, saved);
      logLine("child ended " + std::to_string(code));
      showStatus("child ended " + std::to_string(code));
    }
  }
  Mouse::mouseHide();
  fillRect(25, 1, 1, 80, 0x07, ' ');
  gotoRowCol(25, 1);
}

void child() {
  fastWrite(15, 20, 0x2F, "CHILD");
  machine::refresh();
  logLine("child ready");
  for (int i = 0; i < 2; ++i) {
    uint16_t pair = machine::readKeyPair();
    logLine("child key " + hex4(pair));
    fastWrite(16, 20, 0x2F, "child key " + hex4(pair));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* log = std::getenv("QL_PROBE_LOG"))
    logFd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  fastVideoInit();
  CursorShape::initCursorShape();
  if (argc > 1 && std::strcmp(argv[1], "child") == 0)
    child();
  else
    parent();
  return 0;
}
