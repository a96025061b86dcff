/*
 * Checks the state of a one-line text field: its padding, its cursor and the effect of editing
 * keys. A raw key is first turned into an action by `editActionForKey`, and `applyEditAction` then
 * changes the field; `type` runs a whole string through both steps. Positions count from 1, and
 * the text keeps its full padded length until `trimEditText` takes the fill off the end.
 */
#include "scopix/lineedit/editstate.h"

#include <gtest/gtest.h>

using namespace Scopix;

namespace {

// Applies typed characters ('<' Backspace, '{' Left, '}' Right, '#' Del, '^' Ins).
void type(LineEdit& e, const std::string& keys) {
  for (char k : keys) {
    // The five marks stand for keys and so cannot be typed as text; other characters go through
    // the normal key mapping with scan code 0.
    int action = k == '<' ? editBackspace : k == '{' ? editLeft : k == '}' ? editRight
               : k == '#' ? editDelete : k == '^' ? editInsert : editActionForKey(uint8_t(k), 0);
    applyEditAction(e, action, k);
  }
}

TEST(LineEdit, StartsPaddedWithTheCursorAfterTheText) {
  LineEdit e = startEdit("123", 10, 10, ' ');
  EXPECT_EQ(e.text, "123       ");
  EXPECT_EQ(e.cursor, 4);
  EXPECT_EQ(trimEditText(e), "123");
  LineEdit full = startEdit("1234567890", 4, 10, '_');
  // A full field has no place after its text, so the cursor stays on position 10; with 4
  // characters showing, the first one is 10 - 4 + 1 = 7.
  EXPECT_EQ(full.cursor, 10);
  EXPECT_EQ(full.first, 7);
}

TEST(LineEdit, EditingKeys) {
  struct Case {
    const char* start;
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {"123", "{{9", "1923"},          // insert on the 2
      {"123", "{{^9", "193"},          // overwrite
      {"", "<<", ""},                  // Backspace at position 1
      {"123", "<", "12"},
      {"123", "{{#", "13"},
      {"123456789", "ab", "123456789b"},  // the last position is replaced, the cursor stays
      {"12", "}}}}}}}}}}}x", "12       x"},
  };
  for (const Case& c : cases) {
    // A new field starts in insert mode, which is why "{{9" gives 1923 and the same keys after '^'
    // give 193.
    LineEdit e = startEdit(c.start, 10, 10, ' ');
    type(e, c.keys);
    EXPECT_EQ(trimEditText(e), c.result) << c.start << " + " << c.keys;
  }
}

TEST(LineEdit, KeyCodes) {
  // With character 0 the scan code decides: 0x3B to 0x44 are F1 to F10.
  EXPECT_EQ(editActionForKey(0, 0x3B), 1);
  EXPECT_EQ(editActionForKey(0, 0x44), 10);
  EXPECT_EQ(editActionForKey(13, 0), editEnter);
  EXPECT_EQ(editActionForKey(27, 0), editEscape);
  EXPECT_EQ(editActionForKey('-', 0), editNumeric);
  EXPECT_EQ(editActionForKey('/', 0), editCharacter);
  EXPECT_EQ(editActionForKey(254, 0), editCharacter);
  EXPECT_EQ(editActionForKey(255, 0), editNone);
  EXPECT_EQ(editActionForKey(1, 0), editNone);
  EXPECT_EQ(editActionForKey(0, 0x0F), editShiftTab);
  EXPECT_EQ(editActionForKey(0, 0x99), editNone);
}

}  // namespace
