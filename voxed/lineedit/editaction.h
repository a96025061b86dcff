// The actions of Voxed's line editor and the fixed-length field they work on.
// The field's behaviour is kept apart from the keyboard and the screen so that
// the editor's rules stand on their own.
#pragma once

#include <string>

namespace Voxed {

// What the key decoder makes of a key or a mouse button; 0 = no action.
enum EditAction : int {
  actNone = 0,
  // 1..10 are the function keys F1..F10
  actEnter = 11,
  actTab = 12,
  actShiftTab = 13,
  actBackspace = 14,
  actUp = 15,
  actDown = 16,
  actRight = 17,
  actLeft = 18,
  actDel = 19,
  actIns = 20,
  actHome = 21,
  actEsc = 22,
  actEnd = 23,
  actText = 24,
  actNumeric = 25,
  actBlank = 26,
  actPgUp = 27,
  actPgDn = 28,
};

// The action of a key: `ch` is the character read, or the scan code when
// `extended` (the keyboard delivered a 0 first).
int editActionOf(unsigned char ch, bool extended);

// The field of one editing call: the text always holds exactly `maxLength`
// characters, padded with `fill`; positions count from 1.
struct EditField {
  std::string text;
  int maxLength = 1;     // M
  int visibleWidth = 1;  // W
  char fill = ' ';
  int cursor = 1;
  int firstVisible = 1;
  bool insertMode = true;

  // Prepares the field for the start text.
  EditField(const std::string& start, int visibleWidth, int maxLength, char fill);

  // Applies one action (a typed character for the character actions); returns
  // whether the visible part must be drawn again.
  bool apply(int action, char ch);

  // The W characters shown from the first visible position on.
  std::string visiblePart() const;

  // The text without its trailing fill characters.
  std::string result() const;
};

}  // namespace Voxed
