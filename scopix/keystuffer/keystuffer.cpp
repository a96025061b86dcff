/*
 * Stores key presses in the machine's keyboard ring, each as one word with the scan code above the
 * character, so single keys and strings both end in the same putKey call.
 */
#include "scopix/keystuffer/keystuffer.h"

#include <algorithm>

#include "platform/machine/bios.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

namespace KeyStuffer {

namespace {

const size_t maxStuffed = 15;  // the ring holds at most 15 waiting keys

}  // namespace

void advanceKeyTail() {
  machine::Lock lock;
  // A key takes two bytes: a tail of 3Ch, the last slot, would become 3Eh and so wraps to 1Eh.
  uint8_t t = uint8_t(machine::peekBios(machine::biosKeyTail) + 2);
  machine::pokeBios(machine::biosKeyTail, t > 0x3C ? 0x1E : t);
}

uint8_t keyTailSlot() { return uint8_t(machine::peekBios(machine::biosKeyTail) / 2 - 14); }

void stuffKey(uint16_t key) { machine::putKey(key); }

void stuffKey(uint8_t ch, uint8_t scan) { stuffKey(uint16_t(scan << 8 | ch)); }

void stuffKeyString(const std::string& text) {
  size_t n = std::min(text.size(), maxStuffed);
  for (size_t i = 0; i < n; ++i) stuffKey(uint8_t(text[i]), 0);
}

void flushKeyboard() { machine::flushKeyboard(); }

}  // namespace KeyStuffer
