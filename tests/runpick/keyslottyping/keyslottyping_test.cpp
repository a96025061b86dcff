/*
 * Checks that typeSlotValue() empties the keyboard buffer and then puts a slot value into it, by
 * reading the keys back through the machine layer.
 */
#include "runpick/keyslottyping/keyslottyping.h"

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

namespace {

// Reading consumes the keys, so each call also leaves the buffer empty for the next check.
std::string typedKeys() {
  std::string s;
  while (machine::keyPressed()) s += machine::readKey();
  return s;
}

TEST(KeySlotTyping, WaitingKeysAreDiscardedBeforeTheValue) {
  // The machine state is shared by the tests, so each one resets it first.
  machine::powerOn(machine::state());
  machine::putKey(0x1E61);
  machine::putKey(0x3C00);  // an extended key: its scan code is discarded with it
  machine::readKey();       // half read: the scan code still waits
  KeySlotTyping::typeSlotValue("LST\\SONG");
  EXPECT_EQ(typedKeys(), "LST\\SONG");
  machine::putKey(0x1E61);
  KeySlotTyping::typeSlotValue("");
  EXPECT_EQ(typedKeys(), "");
  // Of these 18 characters only the first 15 are typed.
  KeySlotTyping::typeSlotValue("0123456789ABCDEFGH");
  EXPECT_EQ(typedKeys(), "0123456789ABCDE");
}

TEST(KeySlotTyping, OnlyPrintableCharactersAreTyped) {
  machine::powerOn(machine::state());
  // Blank to "~" passes; control characters, 0x7F and the high bytes are dropped. The NUL case
  // gives its length, since a plain literal would end at the NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"A\rB\nC", "ABC"},
      {"\x1b" "quit", "quit"},
      {std::string("x\0H", 3) + "y", "xHy"},  // no extended key Up
      {"\ttab\x7f\x80\xff~ ", "tab~ "},
      {"\r\n", ""},
  };
  for (const auto& [value, typed] : cases) {
    KeySlotTyping::typeSlotValue(value);
    EXPECT_EQ(typedKeys(), typed);
  }
}

}  // namespace
