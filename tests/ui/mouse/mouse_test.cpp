/*
 * Tests the mouse calls against the virtual machine's driver, with machine::mouseInput moving and
 * clicking in place of a user. Tests that use the driver power the machine on first and then reset
 * the mouse. Positions are in pixels, 8 to a text cell, while mouseCol and mouseRow hold cells
 * counted from 1 and follow mouseSetPos, not the pointer.
 */
#include "ui/mouse/mouse.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/machine/machine.h"
#include "platform/machine/mousedriver.h"

using namespace Mouse;

namespace {

void freshMachine() {
  // The variable takes effect at power-on, so it is cleared first.
  unsetenv("QL_MOUSE");
  machine::powerOn(machine::state());
}

TEST(Mouse, ADriverIsPresentOnlyBehindAUsableVector) {
  EXPECT_FALSE(vectorHasDriver(0, 0, 0xEB));
  EXPECT_FALSE(vectorHasDriver(0xC800, 0, 0xEB));
  EXPECT_FALSE(vectorHasDriver(0, 0x10, 0xEB));
  // 0xCF is the IRET opcode: a handler that returns at once is no driver.
  EXPECT_FALSE(vectorHasDriver(0xC800, 0x10, 0xCF));
  EXPECT_TRUE(vectorHasDriver(0xC800, 0x10, 0xEB));
  freshMachine();
  EXPECT_TRUE(mousePresent());
  setenv("QL_MOUSE", "none", 1);
  machine::powerOn(machine::state());
  EXPECT_FALSE(mousePresent());
  // Starting from 1 shows that the call itself stores the 0.
  uint16_t status = 1, buttons = 1;
  mouseReset(status, buttons);
  EXPECT_EQ(status, 0);
  unsetenv("QL_MOUSE");
}

TEST(Mouse, SetPosGivesTheTextCell) {
  freshMachine();
  uint16_t status, buttons;
  mouseReset(status, buttons);
  EXPECT_EQ(status, 0xFFFF);
  // 639 / 8 + 1 gives column 80, and 199 / 8 + 1 gives row 25.
  mouseSetPos(639, 199);
  EXPECT_EQ(mouseCol, 80);
  EXPECT_EQ(mouseRow, 25);
  mouseSetPos(0, 0);
  EXPECT_EQ(mouseCol, 1);
  EXPECT_EQ(mouseRow, 1);
  mouseSetPos(16, 8);
  uint16_t x, y;
  mouseGetPos(buttons, x, y);
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, 8);
  // Moves of the pointer itself leave mouseCol and mouseRow alone.
  machine::mouseInput(400, 100, 0);
  mouseGetPos(buttons, x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(mouseCol, 3);
  EXPECT_EQ(mouseRow, 2);
}

TEST(Mouse, RangesConfineThePointer) {
  freshMachine();
  uint16_t status, buttons, x, y;
  mouseReset(status, buttons);
  mouseSetXRange(1, 632);
  mouseSetYRange(9, 5 * 8);
  // The pointer is held to 1 and 40, but mouseRow becomes 300 / 8 + 1 = 38.
  mouseSetPos(0, 300);
  mouseGetPos(buttons, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(mouseRow, 38);  // what was asked for, not where the pointer went
  machine::mouseInput(700, 0, 0);
  mouseGetPos(buttons, x, y);
  EXPECT_EQ(x, 632);
  EXPECT_EQ(y, 9);
}

TEST(Mouse, TwoPressesBetweenCallsCountTwo) {
  freshMachine();
  uint16_t status, buttons, count, x, y;
  mouseReset(status, buttons);
  machine::mouseInput(80, 16, 1);
  machine::mouseInput(80, 16, 0);
  machine::mouseInput(88, 24, 1);
  // The position is that of the latest press, and reading clears the count.
  mouseButtonPress(0, status, count, x, y);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(x, 88);
  EXPECT_EQ(y, 24);
  mouseButtonPress(0, status, count, x, y);
  EXPECT_EQ(count, 0);
  mouseButtonPress(1, status, count, x, y);
  EXPECT_EQ(count, 0);
}

TEST(Mouse, ShowHideAndThePointerShapes) {
  freshMachine();
  uint16_t status, buttons;
  mouseReset(status, buttons);
  EXPECT_FALSE(machine::pointerView().shown);
  mouseShow();
  EXPECT_TRUE(machine::pointerView().shown);
  mouseHide();
  mouseHide();
  // Hides are counted, so after two of them one show is not enough.
  mouseShow();
  EXPECT_FALSE(machine::pointerView().shown);
  mouseTextCursor(0, 0x00FF, 0x0C00);
  EXPECT_EQ(machine::pointerView().screenMask, 0x00FF);
  EXPECT_EQ(machine::pointerView().cursorMask, 0x0C00);
  uint16_t masks[32] = {};
  masks[16] = 0xFF00;
  mouseGraphicsCursor(8, 0, masks);
  EXPECT_EQ(machine::state().mouse.hotX, 8);
  EXPECT_EQ(machine::state().mouse.graphicsMasks[16], 0xFF00);
}

}  // namespace
