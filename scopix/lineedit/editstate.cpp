/*
 * Turns raw key codes into edit actions and applies them to a text, without touching screen or
 * keyboard. startEdit pads the text to its full length, applyEditAction keeps that length by
 * adding or dropping a character at the end, and trimEditText takes the padding off again.
 */
#include "scopix/lineedit/editstate.h"

#include <algorithm>

namespace Scopix {

int editActionForKey(uint8_t c, uint8_t scan) {
  if (c == 0) {
    // F1 (3Bh) gives 1 and F10 (44h) gives 10, below the first named action, 11.
    if (scan >= 0x3B && scan <= 0x44) return scan - 0x3B + 1;
    switch (scan) {
      case 0x0F: return editShiftTab;
      case 0x48: return editUp;
      case 0x50: return editDown;
      case 0x4D: return editRight;
      case 0x4B: return editLeft;
      case 0x53: return editDelete;
      case 0x52: return editInsert;
      case 0x47: return editHome;
      case 0x4F: return editEnd;
      case 0x49: return editPageUp;
      case 0x51: return editPageDown;
      default: return editNone;
    }
  }
  switch (c) {
    case 13: return editEnter;
    case 27: return editEscape;
    case 8: return editBackspace;
    case 9: return editTab;
    case ' ': return editBlank;
    case '-':
    case '.': return editNumeric;
    default: break;
  }
  if (c >= '0' && c <= '9') return editNumeric;
  if ((c >= '!' && c <= ',') || c == '/' || (c >= ':' && c <= 254)) return editCharacter;
  return editNone;
}

LineEdit startEdit(const std::string& text, int width, int maxLength, char fill) {
  LineEdit e;
  e.width = std::max(width, 1);
  e.maxLength = std::max(maxLength, 1);
  e.fill = fill;
  e.text = text.substr(0, size_t(e.maxLength));
  // A text that fills the maximum length leaves the cursor on its last character, not after it.
  e.cursor = std::min(int(e.text.size()) + 1, e.maxLength);
  e.text.resize(size_t(e.maxLength), fill);
  // With width 10 and the cursor at 20, first becomes 11, so positions 11 to 20 show.
  e.first = std::max(e.cursor - e.width + 1, 1);
  e.insert = true;
  return e;
}

bool applyEditAction(LineEdit& e, int action, char c) {
  const size_t at = size_t(e.cursor - 1);
  switch (action) {
    case editBackspace:
      if (e.cursor <= 1) return false;
      --e.cursor;
      e.text.erase(at - 1, 1);
      e.text += e.fill;
      // Scrolling back together with the cursor keeps it in the same screen column.
      if (e.first > 1) --e.first;
      return true;
    case editRight: {
      if (e.cursor >= e.maxLength) return false;
      bool scroll = e.cursor == e.first + e.width - 1;
      ++e.cursor;
      if (scroll) ++e.first;
      return scroll;
    }
    case editLeft:
      if (e.cursor <= 1) return false;
      --e.cursor;
      if (e.cursor >= e.first) return false;
      --e.first;
      return true;
    case editDelete:
      e.text.erase(at, 1);
      e.text += e.fill;
      return true;
    case editInsert:
      e.insert = !e.insert;
      return false;
    case editCharacter:
    case editNumeric:
    case editBlank:
      // At the last position a typed character replaces the one there even in insert mode, and the
      // cursor stays.
      if (e.cursor == e.maxLength) {
        e.text.back() = c;
      } else if (e.insert) {
        // The last character is dropped before inserting, so the length stays at maxLength.
        e.text.pop_back();
        e.text.insert(at, 1, c);
      } else {
        e.text[at] = c;
      }
      // Tested before the cursor moves: with width 10 and first 1, typing at position 10 leaves
      // the cursor at 11, and the next character makes first 2.
      if (e.first + e.width == e.cursor) ++e.first;
      if (e.cursor < e.maxLength) ++e.cursor;
      return true;
    default:
      return false;
  }
}

std::string trimEditText(const LineEdit& e) {
  size_t end = e.text.find_last_not_of(e.fill);
  return end == std::string::npos ? std::string() : e.text.substr(0, end + 1);
}

}  // namespace Scopix
