/*
 * Plays the mouse driver of the virtual PC on the MouseDriverState in the shared machine state.
 * Input enters through mouseInput, which moves the pointer and counts button changes; programs
 * read it back with the status, press and release calls, and pointerView gives what is needed to
 * draw the pointer. The calls that read input poll the front end first and only then take the
 * lock, because the input they wait for arrives under that same lock. Each way of moving the
 * pointer or its ranges keeps the position inside the ranges.
 */
#include "platform/machine/mousedriver.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/machine/bios.h"
#include "platform/machine/machine.h"
#include "platform/machine/poweron.h"

namespace machine {

namespace {

// Where the vector of an installed driver points, and the first byte there.
const uint16_t driverSegment = 0xC800;
const uint16_t driverOffset = 0x0010;
const uint8_t driverFirstByte = 0xEB;  // a jump, not an IRET

// The standard arrow: 16 words screen mask, then 16 words cursor mask.
const uint16_t arrowPointer[32] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                   0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
                                   0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                   0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

// The driver's screen in a video mode, in pixels.
void screenLimits(int mode, int& width, int& height) {
  // Positions are in these pixels in text modes too: 640 x 200 over 80 x 25 cells makes a cell 8 x
  // 8, so pixel 320,100 lies in column 40, row 12, counted from 0.
  width = 640;
  height = (mode == 0x0F || mode == 0x10) ? 350 : (mode == 0x11 || mode == 0x12) ? 480 : 200;
}

// std::clamp needs each minimum to be no greater than its maximum, which resetState and setRange
// see to.
void clampToRanges(MouseDriverState& m) {
  m.x = std::clamp(m.x, m.minX, m.maxX);
  m.y = std::clamp(m.y, m.minY, m.maxY);
}

// Function 0 without the answer: the driver's defaults for the current mode.
void resetState(MouseDriverState& m, int mode) {
  // The held buttons and the input serial are left alone, so a button that is down across a reset
  // is not counted as pressed again.
  int width, height;
  screenLimits(mode, width, height);
  m.minX = 0;
  m.maxX = width - 1;
  m.minY = 0;
  m.maxY = height - 1;
  m.x = width / 2;
  m.y = height / 2;
  // The pointer starts hidden and one show call brings it up.
  m.hideCount = -1;
  for (int b = 0; b < mouseButtonCount; ++b) {
    m.pressCount[b] = m.releaseCount[b] = 0;
    m.pressX[b] = m.pressY[b] = m.releaseX[b] = m.releaseY[b] = 0;
  }
  m.textCursorType = 0;
  m.screenMask = 0x77FF;
  m.cursorMask = 0x7700;
  m.hotX = m.hotY = 0;
  std::memcpy(m.graphicsMasks, arrowPointer, sizeof m.graphicsMasks);
}

// Functions 7 and 8: one range of the pointer, its ends in order.
void setRange(int32_t MouseDriverState::*low, int32_t MouseDriverState::*high, int min, int max) {
  // The member pointers let one body serve both axes. Ends given as 500 and 100 are stored as 100
  // to 500, and a pointer at 50 is then moved to 100 at once. The range is not cut to the screen.
  Lock lock;
  MouseDriverState& m = state().mouse;
  m.*low = std::min(min, max);
  m.*high = std::max(min, max);
  clampToRanges(m);
}

void buttonInfo(int button, bool presses, uint16_t& buttons, uint16_t& count, uint16_t& x,
                uint16_t& y) {
  // Must come before the Lock: mouseInput takes the same lock, which is not recursive.
  poll();
  Lock lock;
  MouseDriverState& m = state().mouse;
  buttons = uint16_t(m.installed ? m.buttons : 0);
  count = x = y = 0;
  // For a button number out of range the held buttons are still reported, with count and position
  // 0.
  if (!m.installed || button < 0 || button >= mouseButtonCount) return;
  // A reference, so that clearing n below resets the stored counter: a call reports the changes
  // since the previous one for that button. The position of the last change stays and is given
  // again even with a count of 0.
  int32_t& n = presses ? m.pressCount[button] : m.releaseCount[button];
  count = uint16_t(n);
  x = uint16_t(presses ? m.pressX[button] : m.releaseX[button]);
  y = uint16_t(presses ? m.pressY[button] : m.releaseY[button]);
  n = 0;
  m.buttonReadSerial[button] = m.inputSerial;
}

}  // namespace

// Only the exact value "none" leaves the driver out; unset or any other value installs it. The
// clearing also covers the buttons and serials, which resetState does not touch. Mode 3 puts the
// pointer at 320,100.
void powerOnMouse(MouseDriverState& m) {
  std::memset(&m, 0, sizeof m);
  const char* setting = std::getenv("QL_MOUSE");
  m.installed = !(setting && std::strcmp(setting, "none") == 0);
  resetState(m, 3);
}

// Without a driver the vector is all zero, the sign that no driver is present.
InterruptVector mouseVector() {
  if (!state().mouse.installed) return {0, 0, 0};
  return {driverSegment, driverOffset, driverFirstByte};
}

uint16_t mouseDriverReset(uint16_t& buttons) {
  Lock lock;
  MouseDriverState& m = state().mouse;
  if (!m.installed) {
    buttons = 0;
    return 0;
  }
  resetState(m, videoMode());
  buttons = mouseButtonCount;
  return 0xFFFF;
}

void mouseDriverShow() {
  Lock lock;
  MouseDriverState& m = state().mouse;
  // The count stops at 0, so surplus shows are not saved up and the next hide takes effect. Hides
  // do add up: after two of them from 0 the count is -2 and two shows are needed.
  if (m.hideCount < 0) ++m.hideCount;
}

void mouseDriverHide() {
  Lock lock;
  --state().mouse.hideCount;
}

void mouseDriverStatus(uint16_t& buttons, uint16_t& x, uint16_t& y) {
  poll();
  Lock lock;
  MouseDriverState& m = state().mouse;
  if (!m.installed) {
    buttons = x = y = 0;
    return;
  }
  // Ranges may reach below 0, and a negative coordinate then wraps in 16 bits: -1 is returned as
  // 0xFFFF.
  buttons = uint16_t(m.buttons);
  x = uint16_t(m.x);
  y = uint16_t(m.y);
  // As long as inputSerial equals this value, no input has arrived since the position was read.
  m.positionReadSerial = m.inputSerial;
}

// Leaves inputSerial as it is, since a move by the program is not an input event.
void mouseDriverSetPos(int x, int y) {
  Lock lock;
  MouseDriverState& m = state().mouse;
  m.x = x;
  m.y = y;
  clampToRanges(m);
}

void mouseDriverPressInfo(int button, uint16_t& buttons, uint16_t& count, uint16_t& x,
                          uint16_t& y) {
  buttonInfo(button, true, buttons, count, x, y);
}

void mouseDriverReleaseInfo(int button, uint16_t& buttons, uint16_t& count, uint16_t& x,
                            uint16_t& y) {
  buttonInfo(button, false, buttons, count, x, y);
}

void mouseDriverXRange(int min, int max) {
  setRange(&MouseDriverState::minX, &MouseDriverState::maxX, min, max);
}

void mouseDriverYRange(int min, int max) {
  setRange(&MouseDriverState::minY, &MouseDriverState::maxY, min, max);
}

void mouseDriverGraphicsCursor(int hotX, int hotY, const uint16_t masks[32]) {
  Lock lock;
  MouseDriverState& m = state().mouse;
  m.hotX = hotX;
  m.hotY = hotY;
  // masks is really a pointer, so the size is taken from the destination; the caller must supply
  // 32 words.
  std::memcpy(m.graphicsMasks, masks, sizeof m.graphicsMasks);
}

void mouseDriverTextCursor(int type, uint16_t screenMask, uint16_t cursorMask) {
  Lock lock;
  MouseDriverState& m = state().mouse;
  m.textCursorType = type;
  m.screenMask = screenMask;
  m.cursorMask = cursorMask;
}

// buttons is the complete set held now, not a change. Comparing it with the stored set finds the
// changes: going from 1 to 2 counts a release of the left button and a press of the right one.
void mouseInput(int x, int y, int buttons) {
  Lock lock;
  MouseDriverState& m = state().mouse;
  if (!m.installed) return;
  m.x = x;
  m.y = y;
  // Clamped before the buttons are looked at, so that presses and releases record a position
  // inside the ranges.
  clampToRanges(m);
  for (int b = 0; b < mouseButtonCount; ++b) {
    int bit = 1 << b;
    bool was = m.buttons & bit;
    bool now = buttons & bit;
    if (now && !was) {
      ++m.pressCount[b];
      m.pressX[b] = m.x;
      m.pressY[b] = m.y;
    } else if (was && !now) {
      ++m.releaseCount[b];
      m.releaseX[b] = m.x;
      m.releaseY[b] = m.y;
    }
  }
  m.buttons = buttons & 7;
  // Counts every report, even one that changes nothing.
  ++m.inputSerial;
}

// Copies the values under the lock, so a drawer gets a consistent set and need not hold the lock
// while it draws.
PointerView pointerView() {
  Lock lock;
  const MouseDriverState& m = state().mouse;
  return {
      m.installed != 0, m.installed && m.hideCount >= 0, m.x, m.y, m.textCursorType, m.screenMask,
      m.cursorMask};
}

}  // namespace machine
