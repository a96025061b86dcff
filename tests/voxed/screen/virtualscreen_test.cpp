/*
 * Draws text, boxes and dialogs on the paged screen and reads the characters and attributes back
 * from video memory. A dialog opens a page of its own above the current one and drops it when it
 * closes, so the tests look for page 1 afterwards. Page number, text position and colours are
 * shared variables, which each drawing test sets before it draws. Keys are queued before the
 * dialog that reads them is called.
 */
#include <gtest/gtest.h>

#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keys.h"
#include "platform/machine/mousedriver.h"
#include "ui/fastvideo/fastvideo.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"

using namespace Voxed;

namespace {

class VoxedScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    machine::setClock(0);  // a beep's delay moves the clock on without waiting
    FastVideo::detectVideo();
    initPages();
    repaintScreen();
  }
  static std::string row(int r, int from, int len) { return FastVideo::readScreen(r, from, len); }
  static uint8_t attr(int column, int r) { return FastVideo::readAttrAt(r, column); }
};

// Puts one key into the keyboard ring by its name.
void key(const char* name) {
  uint16_t pair = 0;
  ASSERT_TRUE(machine::keyByName(name, pair)) << name;
  machine::putKey(pair);
}

}  // namespace

TEST_F(VoxedScreen, PutTextIsClippedToThePage) {
  textCol = 78;
  textRow = 2;
  textFore = 0;
  textBack = 7;
  putText("ABCDE");
  EXPECT_EQ(row(2, 78, 3), "ABC");
  EXPECT_EQ(pageChar(80, 2), 'C');
  // An attribute is background * 16 + foreground, here 7 * 16 + 0.
  EXPECT_EQ(attr(78, 2), 0x70);
  textCol = 1;
  textRow = 25;
  putText("X");  // row 25 is no page row
  EXPECT_NE(row(25, 1, 1), "X");
}

TEST_F(VoxedScreen, BoxBlanksFramesAndCastsAShadow) {
  textFore = 0;
  textBack = 7;
  // The frame runs from column 35 to 45 with a blank column on either side.
  drawBox(35, 11, 45, 13);
  EXPECT_EQ(row(11, 34, 13), " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF ");
  EXPECT_EQ(row(12, 34, 13), " \xB3         \xB3 ");
  EXPECT_EQ(attr(34, 12), 0x70);
  // The shadow lies one row below and one column to the right of the blanked area.
  for (int c = 35; c <= 46; ++c) EXPECT_EQ(attr(c, 14), 0x08) << c;
  for (int r = 12; r <= 14; ++r) EXPECT_EQ(attr(47, r), 0x08) << r;
  EXPECT_EQ(row(14, 35, 1), "\xB0");  // the shadow keeps the character under it
  EXPECT_EQ(attr(34, 14), 0x78);
  EXPECT_EQ(attr(47, 11), 0x78);
}

TEST_F(VoxedScreen, TableTextUnderABoxShowsWhenTheBoxCloses) {
  // The box needs its own page, or closing it could not bring back the text beneath.
  pushPage();
  textFore = 0;
  textBack = 7;
  drawBox(10, 4, 20, 6);
  textCol = 1;
  textRow = 5;
  textFore = 15;
  putTableText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(row(5, 1, 8), "ABCDEFGH");   // uncovered: at once
  EXPECT_EQ(row(5, 9, 1), " ");          // covered by the box
  EXPECT_EQ(row(5, 22, 5), "\xB0WXYZ");  // column 22 is under the shadow
  popPage();
  EXPECT_EQ(currentPage, 1);
  EXPECT_EQ(row(5, 1, 26), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(attr(12, 5), 0x7F);
}

TEST_F(VoxedScreen, AskVerifyTakesOnlyYesOrNo) {
  key("Esc");
  key("x");
  key("F6");
  key("n");
  EXPECT_FALSE(askVerify("Are you sure"));
  EXPECT_EQ(currentPage, 1);
  key("Y");
  EXPECT_TRUE(askVerify("Are you sure"));
  // The rejected keys were taken from the ring too, so none is left for a later dialog.
  EXPECT_TRUE(machine::ringEmpty());
}

TEST_F(VoxedScreen, MessageBoxIsCentredAndClosesOnAKey) {
  key("Enter");
  showError("Nothing to save!");
  EXPECT_EQ(currentPage, 1);
  EXPECT_EQ(row(13, 32, 16), "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0");
}

TEST_F(VoxedScreen, InputDialogEditsTheStartValue) {
  for (const char* k : {"Backspace", "Backspace", "x", "y", "Enter"}) key(k);
  std::string result;
  // Starts as true so that the check proves the dialog sets it.
  bool escaped = true;
  inputDialog(18, 11, 60, 13, "Load PRG file", "PIANO", result, escaped);
  EXPECT_FALSE(escaped);
  // Two backspaces leave PIA, and the typed letters follow at the end.
  EXPECT_EQ(result, "PIAxy");
  key("Esc");
  inputDialog(18, 11, 60, 13, "Load PRG file", "PIANO", result, escaped);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(currentPage, 1);
}
