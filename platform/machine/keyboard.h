// The keyboard of the virtual PC: the BIOS keyboard ring in the BIOS data area
// (head at 0040:001Ah, tail at 0040:001Ch, 16 slots from 0040:001Eh; head = tail
// means empty, so it holds at most 15 keys) with the BIOS and DOS reading services,
// and the reading routines of the programs' run-time library (keyPressed, readKey:
// an extended key reads as 0 followed by its scan code).
//
// A key is a pair: character in the low byte, scan code in the high byte.
#pragma once

#include <cstdint>

namespace machine {

// The keyboard interrupt's side: stores a key at the tail. A full ring drops the
// key (false), keeping the waiting ones. Keys that programs stuff go here.
bool putKey(uint16_t pair);

// A key typed on the front end's keyboard: into the ring when it has room and no
// typed key waits before it, else into the queue behind the ring, from which keys
// move into the ring as programs take keys out, in order; so a paste of any length
// arrives whole. False only when the queue is full too (the key is lost).
bool typeKey(uint16_t pair);

// The waiting keys, without polling the front end.
bool ringEmpty();
int ringCount();

// BIOS interrupt 16h function 01h: polls, then tells whether a key waits and which.
bool keyAvailable(uint16_t* pair = nullptr);
// BIOS interrupt 16h function 00h: waits for a key and takes it from the ring.
uint16_t readKeyPair();

// The run-time library's KeyPressed and ReadKey.
bool keyPressed();
char readKey();

// DOS function 0Ch with AL = 06h, DL = FFh: empties the ring (and the keys typed
// ahead behind it), then a direct console input without waiting whose character is
// discarded.
void flushKeyboard();

}  // namespace machine
