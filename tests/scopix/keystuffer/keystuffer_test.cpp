/*
 * Checks that keys are put into the BIOS keyboard ring and come out in order, with the tail
 * wrapping and a full ring handled. The ring has 16 two-byte slots at offsets 0x1E to 0x3C, and
 * equal head and tail mean empty, so it holds at most 15 keys. Tests place both pointers with
 * `emptyRingAt`, stuff keys, and read them back through the machine's keyboard.
 */
#include "scopix/keystuffer/keystuffer.h"

#include <gtest/gtest.h>

#include "platform/machine/bios.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

using namespace KeyStuffer;

namespace {

// An empty ring whose head and tail stand at the given offset.
void emptyRingAt(uint16_t offset) {
  // Power-on comes first, as it would undo pointers set before it.
  machine::powerOn(machine::state());
  machine::pokeBiosWord(machine::biosKeyHead, offset);
  machine::pokeBiosWord(machine::biosKeyTail, offset);
}

uint16_t tail() { return machine::peekBiosWord(machine::biosKeyTail); }

TEST(KeyStuffer, TheTailWrapsFromTheLastSlot) {
  emptyRingAt(0x3C);
  // (0x3C - 0x1E) / 2 + 1 = 16, the last slot.
  EXPECT_EQ(keyTailSlot(), 16);
  stuffKey(0x4800);
  EXPECT_EQ(tail(), 0x1E);
  EXPECT_EQ(keyTailSlot(), 1);
  EXPECT_EQ(machine::peekBiosWord(0x3C), 0x4800);
  EXPECT_EQ(machine::readKeyPair(), 0x4800);
  // Moves the tail without storing a key.
  advanceKeyTail();
  EXPECT_EQ(tail(), 0x20);
  machine::pokeBiosWord(machine::biosKeyTail, 0x3C);
  advanceKeyTail();
  EXPECT_EQ(tail(), 0x1E);
}

TEST(KeyStuffer, AStringStuffsAtMostFifteenCharacters) {
  emptyRingAt(0x30);
  stuffKeyString("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(tail(), 0x30 + 30 - 32);  // 30 bytes on, past the wrap
  std::string typed;
  while (machine::ringCount() > 0) {
    uint16_t pair = machine::readKeyPair();
    // Characters from a string carry no scan code, so the high byte is 0.
    EXPECT_EQ(pair >> 8, 0);
    typed += char(pair & 0xFF);
  }
  EXPECT_EQ(typed, "ABCDEFGHIJKLMNO");
  uint16_t before = tail();
  stuffKeyString("");
  EXPECT_EQ(tail(), before);
}

TEST(KeyStuffer, AFullRingDropsTheNewKeyAndKeepsTheWaitingOnes) {
  emptyRingAt(0x1E);
  stuffKey('a', 0x1E);
  stuffKeyString("bcdefghijklmnopq");  // 14 fit beside the "a"
  stuffKey(0x011B);
  EXPECT_EQ(machine::ringCount(), 15);
  // The scan code 0x1E sits in the high byte and 'a' (0x61) in the low one.
  EXPECT_EQ(machine::readKeyPair(), 0x1E61);
  std::string rest;
  while (machine::ringCount() > 0) rest += char(machine::readKeyPair() & 0xFF);
  EXPECT_EQ(rest, "bcdefghijklmno");
}

TEST(KeyStuffer, FlushEmptiesTheRing) {
  emptyRingAt(0x2A);
  stuffKeyString("xyz");
  flushKeyboard();
  EXPECT_TRUE(machine::ringEmpty());
  stuffKey(0x3B00);
  EXPECT_EQ(machine::readKeyPair(), 0x3B00);
}

}  // namespace
