/*
 * Edits the command line in memory; nothing is drawn here. Changes of more than one cell go
 * through writeFrom, which cuts or pads the tail so that the row stays 80 characters long. The row
 * must have that length on entry, with the cursor between promptEnd and 80.
 */
#include "runpick/app/lineeditor.h"

namespace Runpick {

namespace {

char& cell(CommandRow& row, int col) { return row.text[size_t(col - 1)]; }

// The text from column `col` to column 80 without its trailing blanks.
std::string restOfRow(const CommandRow& row, int col) {
  std::string s = row.text.substr(size_t(col - 1));
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Writes text at `col` and blanks the row after it.
void writeFrom(CommandRow& row, int col, const std::string& text) {
  std::string tail = text.substr(0, size_t(rowWidth - col + 1));
  tail.resize(size_t(rowWidth - col + 1), ' ');
  row.text.replace(size_t(col - 1), tail.size(), tail);
}

}  // namespace

void applyEditKey(CommandRow& row, EditKey key) {
  switch (key) {
    case EditKey::home:
      row.cursor = row.promptEnd;
      break;
    case EditKey::end:
      // Steps back from column 80 to just after the last character, but not before promptEnd. If
      // column 79 is filled, the cursor stays on 80.
      row.cursor = rowWidth;
      while (row.cursor > row.promptEnd && cell(row, row.cursor - 1) == ' ') --row.cursor;
      break;
    case EditKey::left:
      if (row.cursor > row.promptEnd) --row.cursor;
      break;
    case EditKey::right:
      if (row.cursor < rowWidth) ++row.cursor;
      break;
    case EditKey::del:
      if (row.cursor == rowWidth && cell(row, rowWidth) != ' ') {
        cell(row, rowWidth) = ' ';
      } else {
        std::string rest = restOfRow(row, row.cursor);
        writeFrom(row, row.cursor, rest.empty() ? rest : rest.substr(1));
      }
      break;
    case EditKey::backspace:
      if (row.cursor <= row.promptEnd) break;
      // typeChar cannot move the cursor past column 80, so there the last typed character lies
      // under it and not before it.
      if (row.cursor == rowWidth && cell(row, rowWidth) != ' ') {
        cell(row, rowWidth) = ' ';
      } else {
        writeFrom(row, row.cursor - 1, restOfRow(row, row.cursor));
        --row.cursor;
      }
      break;
  }
}

void typeChar(CommandRow& row, char ch) {
  if (row.insertMode) {
    std::string rest = restOfRow(row, row.cursor);
    // Makes room for the new character: at column 78 a rest of "XYZ" is cut to "XY", and Z falls
    // off the row.
    if (int(rest.size()) > rowWidth - row.cursor) rest.resize(size_t(rowWidth - row.cursor));
    writeFrom(row, row.cursor, ch + rest);
  } else {
    cell(row, row.cursor) = ch;
  }
  if (row.cursor < rowWidth) ++row.cursor;
}

}  // namespace Runpick
