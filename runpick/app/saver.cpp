/*
 * Blanks an idle screen and brings it back, in short steps for a loop that polls for input. The
 * flag awake chooses the timer: lastActivity counts while awake, lastSaverMove while asleep. Image
 * rows 26-50 hold the screen from falling asleep until wakeScreen and must not be overwritten
 * meanwhile.
 */
#include "runpick/app/saver.h"

#include <random>

#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "runpick/app/screen.h"
#include "runpick/app/state.h"
#include "ui/cursor/cursorshape.h"
#include "ui/fastvideo/fastvideo.h"

namespace Runpick {

namespace {

const int64_t sleepAfterMs = 30000;  // without input
const int64_t headerMoveMs = 3000;   // while asleep

std::minstd_rand randomGenerator;

// 0..n-1, as the run-time library's Random(n).
int random(int n) { return n <= 0 ? 0 : int(randomGenerator() % unsigned(n)); }

void showHeaderSomewhere() {
  FastVideo::fillRect(1, 1, 25, 80, 0x07, ' ');
  int len = int(menu.header.size());
  // A header of 20 characters starts in columns 1-61, so it always fits. From 80 characters on,
  // random gives 0 and the column is 1.
  FastVideo::fastWrite(random(25) + 1, random(81 - len) + 1, 0x07, menu.header);
  lastSaverMove = machine::monotonicMs();
}

}  // namespace

void seedSaver() { randomGenerator.seed(unsigned(machine::clockMs())); }

void saverStep() {
  const int64_t now = machine::monotonicMs();
  if (awake && now - lastActivity >= sleepAfterMs) {
    saveScreen(26);
    CursorShape::hideCursor();
    awake = false;
    showHeaderSomewhere();
  } else if (!awake && now - lastSaverMove >= headerMoveMs) {
    showHeaderSomewhere();
  }
}

// lastActivity is left alone, so the caller must renew it or the next saverStep falls asleep
// again.
void wakeScreen() {
  restoreScreen(26);
  CursorShape::showCursor();
  awake = true;
}

void discardKeys() {
  while (machine::keyPressed()) machine::readKey();
}

}  // namespace Runpick
