/*
 * Checks the editing of an 80-column command row, where keys and typed characters change the text
 * and cursor of a CommandRow in place. Columns count from 1, so column n is text[n - 1], and the
 * cursor stays between promptEnd and column 80.
 */
#include <gtest/gtest.h>

#include "runpick/app/lineeditor.h"

using namespace Runpick;

namespace {

// A row with "C:\> PROG " before column 11 and `params` from there on.
CommandRow rowWith(const std::string& params, int cursor, bool insert = true) {
  CommandRow r;
  r.text = "C:\\> PROG " + params;
  // Besides padding with blanks this cuts the row, so at most 70 characters of params fit.
  r.text.resize(80, ' ');
  r.promptEnd = 11;
  r.cursor = cursor;
  r.insertMode = insert;
  return r;
}

std::string editable(const CommandRow& r) {
  std::string s = r.text.substr(10);
  // On a blank row find_last_not_of() gives npos, and npos + 1 wraps to 0, which yields an empty
  // string.
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace

TEST(RunpickLineEditor, CursorKeys) {
  struct Case {
    std::string params;
    int cursor;
    EditKey key;
    int after;
  };
  // Left stops at promptEnd and right at column 80. End goes just past the last non-blank: "song
  // /M" fills columns 11 to 17, so the cursor lands on 18, or on 11 when nothing is there.
  const Case cases[] = {
      {"song /M", 15, EditKey::home, 11}, {"song /M", 11, EditKey::left, 11},
      {"song /M", 15, EditKey::left, 14}, {"song /M", 80, EditKey::right, 80},
      {"song /M", 12, EditKey::end, 18},  {"", 40, EditKey::end, 11},
  };
  for (const Case& c : cases) {
    CommandRow r = rowWith(c.params, c.cursor);
    applyEditKey(r, c.key);
    EXPECT_EQ(r.cursor, c.after) << c.params << " " << c.cursor;
  }
}

TEST(RunpickLineEditor, DeleteAndBackspace) {
  CommandRow r = rowWith("song /M", 11);
  applyEditKey(r, EditKey::backspace);  // at promptEnd: nothing
  EXPECT_EQ(editable(r), "song /M");
  EXPECT_EQ(r.cursor, 11);

  applyEditKey(r, EditKey::del);
  EXPECT_EQ(editable(r), "ong /M");
  // Column 14 is the blank after "ong", so backspace takes the g in column 13.
  r.cursor = 14;
  applyEditKey(r, EditKey::backspace);
  EXPECT_EQ(editable(r), "on /M");
  EXPECT_EQ(r.cursor, 13);

  CommandRow full = rowWith(std::string(70, 'x'), 80);
  applyEditKey(full, EditKey::backspace);  // column 80 only becomes a blank
  EXPECT_EQ(full.text[79], ' ');
  EXPECT_EQ(full.text[78], 'x');
  EXPECT_EQ(full.cursor, 80);
  // A y differs from its neighbours, so the checks can tell that only this column was cleared.
  full.text[79] = 'y';
  applyEditKey(full, EditKey::del);
  EXPECT_EQ(full.text[79], ' ');
  EXPECT_EQ(full.text[78], 'x');
}

TEST(RunpickLineEditor, TypingInsertsOrOverwrites) {
  CommandRow r = rowWith("song", 11);
  typeChar(r, 'a');
  EXPECT_EQ(editable(r), "asong");
  EXPECT_EQ(r.cursor, 12);
  r.insertMode = false;
  typeChar(r, 'X');
  EXPECT_EQ(editable(r), "aXong");

  CommandRow full = rowWith(std::string(70, 'x'), 75);
  typeChar(full, 'i');  // the last character falls off the end
  // Column 75 is text[74], so the slice from index 73 shows one untouched x, the new i and the
  // shifted rest.
  EXPECT_EQ(full.text.substr(73, 7), "xixxxxx");
  EXPECT_EQ(full.text.size(), 80u);

  CommandRow end = rowWith(std::string(70, 'x'), 80);
  typeChar(end, 'z');  // at column 80 the character is replaced, the cursor stays
  EXPECT_EQ(end.text[79], 'z');
  EXPECT_EQ(end.text[78], 'x');
  EXPECT_EQ(end.cursor, 80);
}
