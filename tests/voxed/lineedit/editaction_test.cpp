/*
 * Checks the path of a keystroke through the line editor: editActionOf turns a key code into an
 * action, and EditField::apply carries it out on the text, the cursor and the first visible
 * position. Positions count from 1. The text stays padded to the full field length, and result()
 * returns it without the padding.
 */
#include <gtest/gtest.h>

#include "voxed/lineedit/editaction.h"

using namespace Voxed;

namespace {

// Sends characters through the key table as the keyboard would, so letters, digits and blanks
// reach the field under their different action codes.
void type(EditField& f, const std::string& s) {
  for (char c : s) f.apply(editActionOf(static_cast<unsigned char>(c), false), c);
}

}  // namespace

TEST(VoxedEditAction, KeyTable) {
  // The flag separates plain characters from extended scan codes. Function keys yield their own
  // number: 0x3B gives 1 and 0x44 gives 0x44 - 0x3B + 1 = 10.
  struct Case {
    int ch;
    bool extended;
    int action;
  } cases[] = {
      {0x3B, true, 1},   {0x44, true, 10},  {0x0D, false, actEnter}, {0x09, false, actTab},
      {0x0F, true, actShiftTab}, {0x08, false, actBackspace}, {0x48, true, actUp},
      {0x50, true, actDown}, {0x4D, true, actRight}, {0x4B, true, actLeft}, {0x53, true, actDel},
      {0x52, true, actIns}, {0x47, true, actHome}, {0x1B, false, actEsc}, {0x4F, true, actEnd},
      {'A', false, actText}, {'!', false, actText}, {',', false, actText}, {'/', false, actText},
      {':', false, actText}, {0xFE, false, actText}, {'-', false, actNumeric},
      {'.', false, actNumeric}, {'7', false, actNumeric}, {' ', false, actBlank},
      {0x49, true, actPgUp}, {0x51, true, actPgDn}, {0xFF, false, actNone}, {0x01, false, actNone},
      {0x0A, false, actNone}, {0x68, true, actNone}, {0x00, false, actNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(editActionOf(static_cast<unsigned char>(c.ch), c.extended), c.action)
        << std::hex << c.ch << " " << c.extended;
}

TEST(VoxedEditField, StartTextPlacesTheCursor) {
  EditField f("ABC", 8, 8, ' ');
  EXPECT_EQ(f.cursor, 4);
  EXPECT_EQ(f.text, "ABC     ");
  EXPECT_EQ(f.result(), "ABC");

  // Text beyond the field length is cut, and the cursor stays on position 8 instead of moving
  // behind the field.
  EditField cut("0123456789", 8, 8, ' ');
  EXPECT_EQ(cut.text, "01234567");
  EXPECT_EQ(cut.cursor, 8);

  // Four columns show a field of 20. The cursor stands behind the text at 11, so the view starts
  // at 11 - 4 + 1 = 8.
  EditField narrow("0123456789", 4, 20, ' ');
  EXPECT_EQ(narrow.cursor, 11);
  EXPECT_EQ(narrow.firstVisible, 8);
  EXPECT_EQ(narrow.visiblePart(), "789 ");
}

TEST(VoxedEditField, InsertOverwriteAndTheLastPosition) {
  EditField f("ABCDEFGH", 8, 8, ' ');  // full field: cursor on the 8th character
  EXPECT_EQ(f.cursor, 8);
  type(f, "x");  // the last position is replaced, the cursor stays
  EXPECT_EQ(f.text, "ABCDEFGx");
  EXPECT_EQ(f.cursor, 8);
  f.apply(actHome, 0);
  for (int i = 0; i < 7; ++i) f.apply(actLeft, 0);
  EXPECT_EQ(f.cursor, 1);
  type(f, "1");  // insert drops the last character of a full field
  EXPECT_EQ(f.text, "1ABCDEFG");
  // Switches to overwriting: the 2 replaces the A at position 2 and nothing moves.
  f.apply(actIns, 0);
  type(f, "2");
  EXPECT_EQ(f.text, "12BCDEFG");
  EXPECT_EQ(f.cursor, 3);
  // Deleting closes the gap even while overwriting, and a blank fills the end. Backspace removes
  // the 2 left of the cursor; Del then removes the B under it.
  f.apply(actBackspace, 0);
  EXPECT_EQ(f.text, "1BCDEFG ");
  f.apply(actDel, 0);
  EXPECT_EQ(f.text, "1CDEFG  ");
  // The field does not act on these keys: apply returns false and leaves text and cursor as they
  // were.
  for (int a : {int(actUp), int(actDown), int(actTab), int(actEnd), int(actPgDn)})
    EXPECT_FALSE(f.apply(a, 0));
  EXPECT_EQ(f.cursor, 2);
  EXPECT_EQ(f.text, "1CDEFG  ");
}

TEST(VoxedEditField, ScrollingWhenNarrowerThanTheText) {
  EditField f("", 3, 10, ' ');
  type(f, "abc");  // typed on the last visible column: the cursor stands right of the field
  EXPECT_EQ(f.cursor, 4);
  EXPECT_EQ(f.firstVisible, 1);
  type(f, "d");  // the next character scrolls by one
  EXPECT_EQ(f.firstVisible, 2);
  EXPECT_EQ(f.visiblePart(), "bcd");
  // The cursor goes from 5 to 2, which is still visible, so nothing scrolls yet.
  f.apply(actLeft, 0);
  f.apply(actLeft, 0);
  f.apply(actLeft, 0);
  EXPECT_EQ(f.cursor, 2);
  EXPECT_EQ(f.firstVisible, 2);
  EXPECT_TRUE(f.apply(actLeft, 0));  // passing the first visible position scrolls back
  EXPECT_EQ(f.firstVisible, 1);
  f.apply(actRight, 0);
  f.apply(actRight, 0);
  // The cursor was on 3, the last visible position, so moving right scrolls at once, whereas
  // typing there first leaves the cursor outside the view.
  EXPECT_TRUE(f.apply(actRight, 0));  // from the last visible position
  EXPECT_EQ(f.firstVisible, 2);
  EXPECT_EQ(f.cursor, 4);
}

TEST(VoxedEditField, BlanksOnlyGiveAnEmptyText) {
  EditField f("  ", 5, 5, ' ');
  EXPECT_EQ(f.result(), "");
  EditField g("ab", 5, 5, ' ');
  g.apply(actBackspace, 0);
  g.apply(actBackspace, 0);
  // One more than there are characters: at position 1 Backspace has nothing left to remove and the
  // cursor stays.
  g.apply(actBackspace, 0);
  EXPECT_EQ(g.cursor, 1);
  EXPECT_EQ(g.result(), "");
}
