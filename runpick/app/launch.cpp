/*
 * Runs the selected entry and brings the menu back after it. The command is read back from row 25
 * of the screen, so the user's edits count, and becomes a LaunchPlan that run carries out. The
 * screen waits in image rows 1-25 meanwhile. Afterwards directory, mouse and key slots are set up
 * again before the beep, the pause and the return of the screen.
 */
#include "runpick/app/launch.h"

#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "runpick/app/entrydir.h"
#include "runpick/app/eventloop.h"
#include "runpick/app/launchplan.h"
#include "runpick/app/lineeditor.h"
#include "runpick/app/saver.h"
#include "runpick/app/screen.h"
#include "runpick/app/state.h"
#include "runpick/runnoswap/runnoswap.h"
#include "ui/cursor/cursorshape.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/mouse/mouse.h"
#include "ui/swapexec/swapexec.h"

using namespace FastVideo;

namespace Runpick {

namespace {

std::string fnDeltaPath() { return tempDir + "FNDELTA.TXT"; }

// The result goes back to launchSelectedEntry, where any value but 0 forces a pause. The two
// swapped kinds differ only in the medium they allow.
int run(const LaunchPlan& plan) {
  switch (plan.kind) {
    case RunKind::noSwap: return RunNoSwap::runProgram(plan.program, plan.parameters);
    case RunKind::swapFileOnly:
      return SwapExec::execSwapped(plan.program, plan.parameters, SwapExec::swapFileOnly, 0xFFFF,
                                   false);
    case RunKind::swapped:
      break;
  }
  return SwapExec::execSwapped(plan.program, plan.parameters, SwapExec::swapAnyMedium, 0xFFFF,
                               false);
}

void beep() {
  for (int hz : {220, 440, 880}) {
    machine::sound(hz);
    machine::delay(300);
  }
  machine::noSound();
}

// The loop does not stop at the first hit, so both buttons are asked in each call.
bool anyPress() {
  bool any = false;
  for (int button : {0, 1}) {
    uint16_t status = 0, count = 0, x = 0, y = 0;
    Mouse::mouseButtonPress(button, status, count, x, y);
    any = any || count > 0;
  }
  return any;
}

// The driver counts 8 units to a text row: y 0-7 is row 1, y 192 is row 25. selectRow uses the
// same scale.
int pointerRow() {
  uint16_t buttons = 0, x = 0, y = 0;
  Mouse::mouseGetPos(buttons, x, y);
  return y / 8 + 1;
}

// Waits for a key or a button after the run; the screen saver goes on meanwhile.
void pauseWait(bool clearedScreen) {
  // Puts the frame line back over the nine characters of " Working ".
  if (!clearedScreen) fastWrite(1, 71, attrFrame, std::string(9, '\xC4'));
  fillRect(25, 1, 1, 80, attrText, ' ');
  fastWriteCentred(25, 1, 80, attrHeader, " Hit any key to continue! ");
  // The idle time starts here, so the time the program ran does not count towards the saver.
  lastActivity = machine::monotonicMs();
  int lastPointerRow = pointerRow();
  for (;;) {
    int row = pointerRow();
    bool moved = row != lastPointerRow;
    lastPointerRow = row;
    bool key = machine::keyPressed();
    if (key) discardKeys();
    bool press = anyPress();
    if (noSaver) {
      if (key || press) return;
      continue;
    }
    // While the saver shows, a key, press or pointer move only wakes the screen; leaving takes
    // another key or press.
    if (!awake) {
      if (key || press || moved) {
        wakeScreen();
        lastActivity = machine::monotonicMs();
      }
    } else if (key || press) {
      return;
    }
    saverStep();
  }
}

}  // namespace

void launchSelectedEntry() {
  const MenuFile::MenuEntry* entry = selectedEntry();
  if (!entry) {
    quit = true;
    return;
  }
  // An entry whose directory is gone does not run.
  if (!enterEntryDirectoryOrBeep(entry)) return;
  CursorShape::hideCursor();
  // Read before anything is drawn over the row. With a prompt of 8 characters it takes 72 from
  // column 9; a prompt that fills the row leaves an empty text.
  std::string edited = promptLength < rowWidth ? readScreen(25, promptLength + 1, rowWidth - promptLength)
                                                : std::string();
  LaunchPlan plan = planLaunch(edited, *entry, noSaver, tempDir, programDir);

  // Rows 1-25 are used because the saver may need rows 26-50 during pauseWait.
  saveScreen(1);
  insertMode = true;
  CursorShape::normalCursor();
  CursorShape::hideCursor();
  int col = cursorCol();
  if (entry->clearScr) {
    fillRect(1, 1, 25, 80, 0x07, ' ');
    gotoRowCol(1, 2);
    CursorShape::showCursor();
  } else {
    fastWrite(1, 71, attrSelected, " Working ");
    fastWrite(24, 61, attrSelected, " Launched at");
    gotoRowCol(1, 2);
  }
  // Written before the run so that the program can read the slots; what it changes there is read
  // back after.
  if (entry->tempInherit) KeySlotFile::writeAllSlots(fnDeltaPath(), keySlots);
  if (entry->pipewin) {
    drawPipewinLabel();
    gotoRowCol(2, 25);
    CursorShape::showCursor();
  }

  int result = run(plan);

  // The program may have changed the directory, or removed the entry's.
  enterEntryDirectoryOrBeep(entry);
  CursorShape::hideCursor();
  resetMouse();
  int row = selectedRow();
  selectRow(row);
  // Keys left over from the run would otherwise end the pause at once or reach the menu.
  discardKeys();
  if (entry->tempInherit) KeySlotFile::readKeySlotFile(fnDeltaPath(), keySlots);
  if (entry->beep) beep();
  if (entry->pause || result != 0) pauseWait(entry->clearScr);

  // The pointer may have moved during the pause, so it is put on the row again.
  selectRow(row);
  restoreScreen(1);
  gotoRowCol(25, col);
  CursorShape::showCursor();
  // Empties the press counts, so that the click that ended the pause does not act on the menu too.
  while (anyPress()) {
  }
  lastActivity = machine::monotonicMs();
}

}  // namespace Runpick
