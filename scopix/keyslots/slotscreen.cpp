/*
 * Shows the function-key slots on the graphics screen and lets the user store the cursor position
 * in one. handleSlotEnter waits for a key, assigns the slot, redraws the key window if it is open
 * and calls showSlotStatus. The status text is right-aligned in row 1, and its last length is kept
 * in keySlots so that the next text or resetSlotTitles can cover the old one.
 */
#include "scopix/keyslots/slotscreen.h"

#include <string>

#include "platform/graphics/graphics.h"
#include "platform/machine/keyboard.h"
#include "scopix/keyslots/slots.h"
#include "scopix/screen/plot.h"
#include "scopix/screen/screensetup.h"
#include "scopix/screen/textcells.h"
#include "scopix/state/positions.h"
#include "scopix/state/scopixstate.h"
#include "ui/mouse/mouse.h"

namespace Scopix {

namespace {

const KeySlotFile::KeySlot& slot(int k) { return keySlots.slots[size_t(k - 1)]; }

// Waits for a button press or for Enter, Esc or F1..F10; returns the slot number
// of a function key, 0 for anything else.
int waitForSlotKey() {
  for (;;) {
    uint16_t status, left, right, x, y;
    if (machine::keyPressed()) {
      char c = machine::readKey();
      if (c == 13 || c == 27) return 0;
      // A function key arrives as two reads, a zero and then its scan code: 0x3B gives 1 for F1,
      // 0x44 gives 10 for F10. Other keys are swallowed and the wait goes on.
      if (c == 0) {
        uint8_t scan = uint8_t(machine::readKey());
        if (scan >= 0x3B && scan <= 0x44) return scan - 0x3B + 1;
      }
    }
    Mouse::mouseButtonPress(0, status, left, x, y);
    Mouse::mouseButtonPress(1, status, right, x, y);
    if (left > 0 || right > 0) return 0;
  }
}

// Colour 7 turns to 0 and everything else to 8. A second pass would turn that 0 into 8, so a pixel
// must be shaded only once.
void shadePixel(int x, int y) { Graphics::putPixel(x, y, Graphics::getPixel(x, y) == 7 ? 0 : 8); }

void drawKeyWindow() {
  Graphics::setFillColour(1);
  Graphics::bar(192, 56, 624, 280);
  // The right strip includes the corner and the bottom strip stops at x 624, so the two do not
  // overlap.
  for (int x = 625; x <= 632; ++x)
    for (int y = 71; y <= 294; ++y) shadePixel(x, y);
  for (int x = 201; x <= 624; ++x)
    for (int y = 281; y <= 294; ++y) shadePixel(x, y);
  Graphics::setColour(7);
  Graphics::line(200, 63, 616, 63);
  Graphics::line(616, 63, 616, 273);
  Graphics::line(616, 273, 200, 273);
  Graphics::line(200, 273, 200, 63);
  writeCells(45, 5, " Function keys ", 15, 1);
  writeCells(28, 7, "Key", 15, 1);
  writeCells(39, 7, "Title", 15, 1);
  writeCells(60, 7, "Current value", 15, 1);
  for (int k = 1; k <= KeySlotFile::slotCount; ++k) {
    int row = k + 8;
    // The last digit goes in column 30 for every key; for slot 10 this writes "F 0", and the next
    // line puts the 1 into the gap.
    writeCells(28, row, "F " + std::to_string(k % 10), 10, 1);
    if (k == 10) writeCells(29, row, "1", 10, 1);
    if (!slot(k).value.empty()) {
      writeCells(39, row, slot(k).title, 10, 1);
      writeCells(60, row, slot(k).value, 11, 1);
    } else {
      // Starting one column earlier leaves the title itself at column 39, in line with those of
      // filled slots.
      writeCells(38, row, "(" + slot(k).title + ")", 10, 1);
      writeCells(60, row, "Unassigned", 11, 1);
    }
  }
}

}  // namespace

void handleSlotEnter() {
  // Taken once before the wait, so the slot receives exactly the number shown on the screen.
  std::string readout = positionText(view.cursorPos);
  writeCells(program.unitMode == UnitMode::samples ? 8 : 1, 1, readout, 11, 1);
  int k = waitForSlotKey();
  uint16_t status, count, x, y;
  Mouse::mouseButtonPress(0, status, count, x, y);
  waitButtonsReleased(3);
  if (k == 0) return;
  assignSlot(k, readout);
  if (view.keyWindowOpen) {
    // Closing and reopening redraws the window with the new value; the first call puts the saved
    // screen back, so the second does not save a picture of the window itself.
    toggleKeyWindow();
    toggleKeyWindow();
  }
  showSlotStatus(k);
}

void showSlotStatus(int k) {
  std::string s = slotStatusText(k);
  int length = int(s.size());
  // Covers only what the shorter text leaves over: after 20 characters, a text of 12 starts at
  // column 69, and 8 blocks fill columns 61 to 68.
  if (length < keySlots.slotStatusLength)
    writeText(81 - keySlots.slotStatusLength, 1, std::string(size_t(keySlots.slotStatusLength - length), fullBlock), 7);
  keySlots.slotStatusLength = length;
  const KeySlotFile::KeySlot& sl = slot(k);
  if (!sl.value.empty()) {
    // The text is written in two colours; the label's start is computed from the whole of
    // slotStatusText, so its format there and the pieces here must stay the same.
    writeCells(81 - length, 1, " " + sl.title + ": ", 10, 1);
    writeCells(81 - int(sl.value.size()), 1, sl.value, 11, 1);
  } else {
    writeCells(81 - length, 1, s, 10, 1);
  }
}

void resetSlotTitles() {
  if (keySlots.slotStatusLength > 0)
    writeText(81 - keySlots.slotStatusLength, 1, std::string(size_t(keySlots.slotStatusLength), fullBlock), 7);
  resetEmptySlotTitles();
}

void toggleKeyWindow() {
  // Pointer and crosshair go first so that neither ends up in the saved picture or is overwritten
  // by the restored one.
  hidePointer();
  removeCrosshair();
  if (view.keyWindowOpen) {
    restoreScreenHalves();
    view.keyWindowOpen = false;
  } else {
    // The screen must be saved before the window is drawn, as closing relies on that copy.
    saveScreenHalves();
    drawKeyWindow();
    view.keyWindowOpen = true;
  }
  drawCrosshair();
}

}  // namespace Scopix
