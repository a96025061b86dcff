/*
 * Sorts keys into actions and applies them to a fixed-length text field, without touching keyboard
 * or screen. The caller decodes a key with editActionOf, passes the action to apply and redraws
 * when that returns true; result gives the final text. Removing a character adds a fill character
 * and inserting one drops the last cell, so the text stays maxLength long.
 */
#include "voxed/lineedit/editaction.h"

#include <algorithm>

namespace Voxed {

int editActionOf(unsigned char ch, bool extended) {
  if (extended) {
    // Scan codes 0x3B to 0x44 are F1 to F10: 0x3D gives 3.
    if (ch >= 0x3B && ch <= 0x44) return ch - 0x3B + 1;
    switch (ch) {
      case 0x0F: return actShiftTab;
      case 0x47: return actHome;
      case 0x48: return actUp;
      case 0x49: return actPgUp;
      case 0x4B: return actLeft;
      case 0x4D: return actRight;
      case 0x4F: return actEnd;
      case 0x50: return actDown;
      case 0x51: return actPgDn;
      case 0x52: return actIns;
      case 0x53: return actDel;
      default: return actNone;
    }
  }
  switch (ch) {
    case 0x0D: return actEnter;
    case 0x09: return actTab;
    case 0x08: return actBackspace;
    case 0x1B: return actEsc;
    case 0x20: return actBlank;
    default: break;
  }
  if (ch == '-' || ch == '.' || (ch >= '0' && ch <= '9')) return actNumeric;
  // The gaps in these ranges are the minus, the point and the digits taken above; 0xFF and the
  // remaining control codes end as actNone.
  if ((ch >= 0x21 && ch <= 0x2C) || ch == 0x2F || (ch >= 0x3A && ch <= 0xFE)) return actText;
  return actNone;
}

EditField::EditField(const std::string& start, int width, int maxLen, char fillChar)
    : maxLength(std::max(1, maxLen)), visibleWidth(std::max(1, width)), fill(fillChar) {
  // A text that fills the field is cut to it, with the cursor on the last cell. A shorter one has
  // the cursor just behind it: "abc" in 5 cells gives cursor 4.
  if (int(start.size()) > maxLength - 1) {
    text = start.substr(0, size_t(maxLength));
    cursor = maxLength;
  } else {
    text = start + std::string(size_t(maxLength) - start.size(), fill);
    cursor = int(start.size()) + 1;
  }
  // A long text starts scrolled so that the cursor is in the last visible column: cursor 12 at
  // width 8 shows cells 5 to 12.
  firstVisible = std::max(1, cursor - visibleWidth + 1);
}

bool EditField::apply(int action, char ch) {
  size_t at = size_t(cursor - 1);
  switch (action) {
    case actBackspace:
      if (cursor <= 1) return false;
      --cursor;
      // The index was taken before the cursor moved, so at - 1 is the character left of the old
      // position.
      text.erase(at - 1, 1);
      text += fill;
      if (firstVisible > 1) --firstVisible;
      return true;
    case actDel:
      text.erase(at, 1);
      text += fill;
      return true;
    case actLeft:
      if (cursor <= 1) return false;
      --cursor;
      if (cursor < firstVisible) {
        --firstVisible;
        return true;
      }
      return false;
    case actRight: {
      if (cursor >= maxLength) return false;
      bool scroll = cursor == firstVisible + visibleWidth - 1;
      if (scroll) ++firstVisible;
      ++cursor;
      return scroll;
    }
    case actIns:
      insertMode = !insertMode;
      return false;
    case actText:
    case actNumeric:
    case actBlank:
      // On the last cell the character replaces what is there in either mode and the cursor stays,
      // as it must not pass maxLength.
      if (cursor == maxLength) {
        text[at] = ch;
        if (firstVisible + visibleWidth == cursor) ++firstVisible;
        return true;
      }
      if (insertMode) {
        text.pop_back();
        text.insert(at, 1, ch);
      } else {
        text[at] = ch;
      }
      if (firstVisible + visibleWidth == cursor) ++firstVisible;
      ++cursor;
      return true;
    default:
      return false;
  }
}

std::string EditField::visiblePart() const {
  return text.substr(size_t(firstVisible - 1), size_t(visibleWidth));
}

std::string EditField::result() const {
  // Fill characters typed at the end are lost too, and a field of nothing but fill gives an empty
  // string.
  size_t end = text.find_last_not_of(fill);
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace Voxed
