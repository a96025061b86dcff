// KeyStuffer: types keys on the user's behalf by storing them in the BIOS keyboard
// ring (0040:001Eh..003Dh, tail at 0040:001Ch), so that whatever reads the keyboard
// next takes them as ordinary key presses. The ring is the machine's, shared with
// every program of the session.
#pragma once

#include <cstdint>
#include <string>

namespace KeyStuffer {

// Adds 2 to the tail's low byte; above 3Ch it becomes 1Eh.
void advanceKeyTail();
// The slot of the tail: (tail low byte div 2) - 14, so 1 (1Eh) .. 16 (3Ch).
uint8_t keyTailSlot();
// Stores the key (character low byte, scan code high byte) at the tail and
// advances it. When the ring is full the key is dropped and the waiting keys kept.
void stuffKey(uint16_t key);
void stuffKey(uint8_t ch, uint8_t scan);
// The first 15 characters of the text, each with scan code 0; the rest is dropped.
void stuffKeyString(const std::string& text);
// Empties the type-ahead (DOS function 0Ch, AL = 06h, DL = FFh).
void flushKeyboard();

}  // namespace KeyStuffer
