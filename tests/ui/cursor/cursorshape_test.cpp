/*
 * Checks that the adapter number picks the cursor's scan lines and that a hidden cursor comes back
 * unchanged, reading a shape as start line in the high byte and end line in the low one.
 */
#include "ui/cursor/cursorshape.h"

#include <gtest/gtest.h>

#include "platform/machine/bios.h"
#include "platform/machine/machine.h"

using namespace CursorShape;

namespace {

TEST(CursorShape, AdaptersGiveTheirScanLines) {
  struct Case {
    int driver, start, end;
  } cases[] = {{1, 6, 7}, {3, 6, 7}, {5, 6, 7}, {9, 8, 9}, {7, 11, 12}, {6, 11, 12}, {-2, 11, 12}};
  machine::powerOn(machine::state());
  for (const Case& c : cases) {
    initCursorShapeFor(c.driver);
    blockCursor();
    EXPECT_EQ(machine::cursorShape(), c.end) << c.driver;
    normalCursor();
    EXPECT_EQ(machine::cursorShape(), c.start << 8 | c.end) << c.driver;
  }
  initCursorShape();  // the virtual PC has a VGA
  EXPECT_EQ(cursorStartLine, 8);
  EXPECT_EQ(cursorEndLine, 9);
}

TEST(CursorShape, HideThenShowRestoresAnyShape) {
  machine::powerOn(machine::state());
  for (uint16_t shape : {0x0607, 0x0009, 0x0B0C, 0x0E0F}) {
    machine::setCursorShape(shape);
    hideCursor();
    EXPECT_FALSE(machine::cursorShapeVisible(machine::cursorShape())) << shape;
    EXPECT_EQ(machine::cursorShape() & 0x1F1F, shape);
    showCursor();
    EXPECT_EQ(machine::cursorShape(), shape);
    // Showing a visible cursor must change nothing.
    showCursor();
    EXPECT_EQ(machine::cursorShape(), shape);
  }
}

}  // namespace
