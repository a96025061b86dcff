// The keys of the PC keyboard as the BIOS reports them: a pair of character (low
// byte) and scan code (high byte). An extended key has character 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace machine {

// Modifier bits, as far as they change what a key reports.
const int modShift = 1;
const int modAlt = 2;
const int modCtrl = 4;

enum class NamedKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Enter,
  Esc,
  Tab,
  Backspace,
  Space,
};

// The pair of a named key with modifiers (Alt wins over Ctrl, Ctrl over Shift);
// 0 when the combination reports nothing.
uint16_t namedKeyPair(NamedKey key, int mods);

// The pair of a typed character of the PC character set (modifiers applied:
// Alt-letter and Alt-digit give their extended keys, Ctrl-letter its control
// character). Characters that no key of the US layout types get scan code 0.
uint16_t charKeyPair(uint8_t ch, int mods = 0);

// A key by its name: "Enter", "Esc", "F1".."F12", "Up", "PgDn", "Ins", "Del",
// "Backspace", "Tab", "Space", a single character, each with optional prefixes
// "Shift-", "Ctrl-", "Alt-" (any case). False for an unknown name.
bool keyByName(std::string_view name, uint16_t& pair);

}  // namespace machine
