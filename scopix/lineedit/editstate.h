// The text of the graphics line editor and what each edit key does to it.
#pragma once

#include <cstdint>
#include <string>

namespace Scopix {

// The codes getEditKey returns.
enum EditAction {
  editNone = 0,  // 1..10: F1..F10
  editEnter = 11,
  editTab = 12,
  editShiftTab = 13,
  editBackspace = 14,
  editUp = 15,
  editDown = 16,
  editRight = 17,
  editLeft = 18,
  editDelete = 19,
  editInsert = 20,
  editHome = 21,
  editEscape = 22,
  editEnd = 23,
  editCharacter = 24,
  editNumeric = 25,
  editBlank = 26,
  editPageUp = 27,
  editPageDown = 28,
};

// The action of a key: its character, and for an extended key (character 0) its
// scan code.
int editActionForKey(uint8_t character, uint8_t scan);

// While editing the text has exactly the maximum length, padded with the fill
// character; cursor and first (the first position shown) count from 1.
struct LineEdit {
  std::string text;
  int width = 1, maxLength = 1;
  char fill = ' ';
  int cursor = 1, first = 1;
  bool insert = true;
};

// The edit set up on a text: cursor after its end (at most the maximum length),
// padded with the fill character, scrolled so that the cursor shows.
LineEdit startEdit(const std::string& text, int width, int maxLength, char fill);

// Applies an editing action (Backspace, Right, Left, Del, Ins, a typed
// character); true when the shown text must be redrawn.
bool applyEditAction(LineEdit& e, int action, char character);

// The edited text without the fill characters at its end.
std::string trimEditText(const LineEdit& e);

}  // namespace Scopix
