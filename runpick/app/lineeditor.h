// The editing of the command line on screen row 25: the row's 80 characters, the
// cursor column and the first editable column (the column after the command).
#pragma once

#include <string>

namespace Runpick {

const int rowWidth = 80;

struct CommandRow {
  std::string text;   // the 80 characters of the row, column 1 first
  int cursor = 1;     // 1..80
  int promptEnd = 1;  // first column of the editable text, 1..80
  bool insertMode = true;
};

// Editing keys of the command line; the row's characters change only from
// promptEnd on.
enum class EditKey { home, end, left, right, del, backspace };
void applyEditKey(CommandRow& row, EditKey key);

// A typed character 32..126, inserted or overwriting as the mode says.
void typeChar(CommandRow& row, char ch);

}  // namespace Runpick
