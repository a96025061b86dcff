/*
 * Turns raw terminal bytes into key and mouse events. feed appends to buf_ and lets decodeOne take
 * one item at a time from its front until a return of 0 says that the rest is still incomplete.
 * Bytes that begin with Esc go on to decodeEscape and from there, for CSI sequences, to decodeCsi,
 * which hands mouse reports to mouseReport. flush runs the same path with final set, where a cut
 * sequence is settled or dropped instead of kept. Between calls only buf_ and the held mouse
 * buttons in buttons_ are remembered.
 */
#include "platform/terminal/keydecoder.h"

#include "platform/machine/cp437.h"
#include "platform/machine/keys.h"

namespace terminal {

using machine::NamedKey;

namespace {

const char esc = 0x1B;

// xterm's modifier parameter (1 + shift 1, alt 2, ctrl 4, meta 8) as key modifiers.
int modsFromParam(int p) {
  // Covers 1 (no modifier) and the 0 that stands for an empty parameter. Example: 6 gives bits 5,
  // that is shift 1 and ctrl 4.
  if (p < 2) return 0;
  int bits = p - 1;
  int mods = 0;
  if (bits & 1) mods |= machine::modShift;
  if (bits & (2 | 8)) mods |= machine::modAlt;
  if (bits & 4) mods |= machine::modCtrl;
  return mods;
}

void key(std::vector<InputEvent>& out, uint16_t pair) {
  // A pair of 0 stands for a combination without a key, and no event is made for it.
  if (pair) out.push_back({InputEvent::Key, pair});
}

void named(std::vector<InputEvent>& out, NamedKey k, int mods) {
  key(out, machine::namedKeyPair(k, mods));
}

// A character code of a CSI u or modifyOtherKeys report, with modifiers.
void codeWithMods(std::vector<InputEvent>& out, int code, int mods) {
  switch (code) {
    case 13: named(out, NamedKey::Enter, mods); return;
    case 9: named(out, NamedKey::Tab, mods); return;
    case 27: named(out, NamedKey::Esc, mods); return;
    case 8:
    case 127: named(out, NamedKey::Backspace, mods); return;
    default: break;
  }
  if (code >= 0x20 && code < 0x7F) {
    key(out, machine::charKeyPair(uint8_t(code), mods));
  } else {
    // Beyond ASCII the modifiers are dropped; a character the PC set lacks gives no key.
    int b = machine::unicodeToCp437(char32_t(code));
    if (b > 0) key(out, machine::charKeyPair(uint8_t(b), 0));
  }
}

// The key of a "CSI n ~" sequence.
bool tildeKey(int n, NamedKey& k) {
  switch (n) {
    case 1:
    case 7: k = NamedKey::Home; return true;
    case 2: k = NamedKey::Ins; return true;
    case 3: k = NamedKey::Del; return true;
    case 4:
    case 8: k = NamedKey::End; return true;
    case 5: k = NamedKey::PgUp; return true;
    case 6: k = NamedKey::PgDn; return true;
    case 11:
    case 12:
    case 13:
    case 14:
    // The numbers skip 16 and 22, hence separate ranges: 15 is F1 + 4 = F5, 20 is F6 + 3 = F9.
    // This needs F1 to F10 to be consecutive in NamedKey.
    case 15: k = NamedKey(int(NamedKey::F1) + n - 11); return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: k = NamedKey(int(NamedKey::F6) + n - 17); return true;
    case 23: k = NamedKey::F11; return true;
    case 24: k = NamedKey::F12; return true;
    default: return false;
  }
}

// The key of a final letter of CSI or SS3 (arrows, Home, End, F1-F4).
bool letterKey(char c, NamedKey& k) {
  switch (c) {
    case 'A': k = NamedKey::Up; return true;
    case 'B': k = NamedKey::Down; return true;
    case 'C': k = NamedKey::Right; return true;
    case 'D': k = NamedKey::Left; return true;
    case 'H': k = NamedKey::Home; return true;
    case 'F': k = NamedKey::End; return true;
    case 'P': k = NamedKey::F1; return true;
    case 'Q': k = NamedKey::F2; return true;
    case 'R': k = NamedKey::F3; return true;
    case 'S': k = NamedKey::F4; return true;
    default: return false;
  }
}

}  // namespace

std::vector<InputEvent> KeyDecoder::feed(std::string_view bytes) {
  buf_.append(bytes);
  std::vector<InputEvent> out;
  while (!buf_.empty()) {
    size_t used = decodeOne(out, false);
    // The incomplete start stays in buf_, so pending() turns true and the next feed continues it.
    if (used == 0) break;
    buf_.erase(0, used);
  }
  return out;
}

std::vector<InputEvent> KeyDecoder::flush() {
  std::vector<InputEvent> out;
  while (!buf_.empty()) buf_.erase(0, decodeOne(out, true));
  return out;
}

// With final set the result is at least 1 for a buffer that isn't empty; flush loops until buf_ is
// empty and would hang on a 0.
size_t KeyDecoder::decodeOne(std::vector<InputEvent>& out, bool final) {
  uint8_t b = uint8_t(buf_[0]);
  if (b == uint8_t(esc)) return decodeEscape(out, final);
  if (b == 0) {
    key(out, 0x0300);  // Ctrl-Space or Ctrl-@: the BIOS's Ctrl-2
    return 1;
  }
  if (b == '\n') {
    named(out, NamedKey::Enter, 0);  // a terminal that sends LF for Enter
    return 1;
  }
  if (b < 0x80) {
    key(out, machine::charKeyPair(b));
    return 1;
  }
  char32_t u;
  size_t len = machine::decodeUtf8(buf_, u);
  if (len == 0) {
    if (!final) return 0;
    len = buf_.size();  // a cut character at the end: dropped
    return len;
  }
  int cp = machine::unicodeToCp437(u);
  // A character outside the PC set makes no event, but its bytes are still taken.
  if (cp > 0) key(out, machine::charKeyPair(uint8_t(cp)));
  return len;
}

size_t KeyDecoder::decodeEscape(std::vector<InputEvent>& out, bool final) {
  if (buf_.size() < 2) {
    if (!final) return 0;
    named(out, NamedKey::Esc, 0);
    return 1;
  }
  char next = buf_[1];
  if (next == '[') return decodeCsi(2, 0, out, final);
  if (next == 'O') {
    // Esc O is either the start of an SS3 sequence or a typed Alt-O; only the lack of a third byte
    // at flush decides for Alt-O.
    if (buf_.size() < 3) {
      if (!final) return 0;
      key(out, machine::charKeyPair('O', machine::modAlt));
      return 2;
    }
    NamedKey k;
    if (letterKey(buf_[2], k)) named(out, k, 0);
    return 3;
  }
  if (next == esc) {
    // Esc before a sequence: the sequence with Alt (some terminals send Alt so).
    if (buf_.size() < 3) {
      if (!final) return 0;
      named(out, NamedKey::Esc, 0);
      return 1;
    }
    if (buf_[2] == '[') return decodeCsi(3, machine::modAlt, out, final);
    if (buf_[2] == 'O') {
      if (buf_.size() < 4) {
        if (!final) return 0;
        named(out, NamedKey::Esc, 0);
        return 1;
      }
      NamedKey k;
      if (letterKey(buf_[3], k)) named(out, k, machine::modAlt);
      return 4;
    }
    // Only the first Esc is taken. The second stays in front and is decoded again, so Esc Esc x
    // comes out as Esc, then Alt-x if that pair exists.
    named(out, NamedKey::Esc, 0);
    return 1;
  }
  uint8_t c = uint8_t(next);
  if (c == 0x0D) {
    named(out, NamedKey::Enter, machine::modAlt);
    return 2;
  }
  if (c == 0x7F || c == 0x08) {
    named(out, NamedKey::Backspace, machine::modAlt);
    return 2;
  }
  if (c >= 0x20 && c < 0x7F) {
    uint16_t pair = machine::charKeyPair(c, machine::modAlt);
    // Without a pair for Alt with this character, control falls through to a plain Esc and the
    // character is read in the next round.
    if (pair) {
      key(out, pair);
      return 2;
    }
  }
  // Esc, then whatever follows as typed.
  named(out, NamedKey::Esc, 0);
  return 1;
}

// at is the index just after the '[': 2 normally, 3 when another Esc came first and extraMods
// holds Alt. The return value counts from the front of buf_, so it includes those leading bytes.
size_t KeyDecoder::decodeCsi(size_t at, int extraMods, std::vector<InputEvent>& out, bool final) {
  size_t i = at;
  // The linux console's F1-F5: ESC [ [ A..E.
  if (i < buf_.size() && buf_[i] == '[') {
    if (i + 1 >= buf_.size()) {
      if (!final) return 0;
      return buf_.size();
    }
    char c = buf_[i + 1];
    if (c >= 'A' && c <= 'E') named(out, NamedKey(int(NamedKey::F1) + (c - 'A')), extraMods);
    return i + 2;
  }
  // X10 mouse reports (ESC [ M and three bytes) are not asked for: skipped.
  if (i < buf_.size() && buf_[i] == 'M') {
    // Needs the M and three more bytes: with at = 2, six bytes in buf_.
    if (i + 4 > buf_.size()) {
      if (!final) return 0;
      return buf_.size();
    }
    return i + 4;
  }
  size_t paramStart = i;
  while (i < buf_.size() && uint8_t(buf_[i]) >= 0x20 && uint8_t(buf_[i]) <= 0x3F) ++i;
  if (i >= buf_.size()) {
    // Waits for a final byte only while fewer than 32 parameter bytes have come; without the
    // limit, a stream of digits would hold back later keys for as long as it lasted.
    if (!final && i - at < 32) return 0;
    return buf_.size();  // cut off or runaway: dropped
  }
  uint8_t fin = uint8_t(buf_[i]);
  size_t used = i + 1;
  // Drops the broken start but leaves this byte: for ESC [ 1 ESC the result is 3, so the new Esc
  // can begin its own sequence.
  if (fin < 0x40 || fin > 0x7E) return i;  // not a sequence: the byte is read afresh
  std::string_view params(buf_.data() + paramStart, i - paramStart);
  bool mouse = !params.empty() && params[0] == '<';
  if (mouse) params.remove_prefix(1);
  std::vector<int> p;
  // Splits at semicolons, an empty field counting as 0: "1;5" gives {1, 5} and ";5" gives {0, 5}.
  // No parameters at all leave p empty, which is why p's size is tested before each use below.
  if (!params.empty()) {
    int v = 0;
    bool any = false;
    for (char c : params) {
      if (c >= '0' && c <= '9') {
        v = v * 10 + (c - '0');
        // Clamped after each digit, so a long number can't overflow int.
        if (v > 100000) v = 100000;
        any = true;
      } else if (c == ';') {
        p.push_back(any ? v : 0);
        v = 0;
        any = false;
      } else {
        return used;  // private or unknown parameters: ignored
      }
    }
    p.push_back(any ? v : 0);
  }
  if (mouse) {
    if (fin == 'M' || fin == 'm') mouseReport(p, fin == 'm', out);
    return used;
  }
  int mods = (p.size() >= 2 ? modsFromParam(p[1]) : 0) | extraMods;
  NamedKey k;
  if (fin == '~') {
    // modifyOtherKeys form 27;modifier;code: ESC [ 27;5;13~ is Ctrl-Enter. The CSI u form below
    // has the code first, as in ESC [ 13;5u.
    if (!p.empty() && p[0] == 27 && p.size() >= 3) {
      codeWithMods(out, p[2], modsFromParam(p[1]) | extraMods);
    } else if (!p.empty() && tildeKey(p[0], k)) {
      named(out, k, mods);
    }
  } else if (fin == 'u') {
    if (!p.empty()) codeWithMods(out, p[0], mods);
  } else if (fin == 'Z') {
    // Back-tab carries its Shift in the letter itself, not in a parameter.
    named(out, NamedKey::Tab, machine::modShift | extraMods);
  } else if (letterKey(char(fin), k)) {
    named(out, k, mods);
  }
  return used;
}

void KeyDecoder::mouseReport(const std::vector<int>& p, bool release,
                             std::vector<InputEvent>& out) {
  // A report without button code, column and row is dropped before any of them is read.
  if (p.size() < 3) return;
  int code = p[0];
  if (code & 64) return;   // wheel
  int bits[] = {1, 4, 2};  // left, middle, right as the driver numbers them
  int button = code & 3;
  // Bit 32 marks movement. While a button is held buttons_ stays as it was; code 35 (32 + 3) means
  // none is held and clears it, which also mends a missed release.
  if (code & 32) {
    if (button == 3) buttons_ = 0;  // moving with no button held
  } else if (button < 3) {
    if (release)
      buttons_ &= ~bits[button];
    else
      buttons_ |= bits[button];
  } else {
    buttons_ = 0;
  }
  InputEvent e{InputEvent::Mouse};
  e.col = p[1];
  e.row = p[2];
  e.buttons = buttons_;
  out.push_back(e);
}

}  // namespace terminal
