#include "platform/machine/keyboard.h"

#include "platform/machine/bios.h"
#include "platform/machine/machine.h"

namespace machine {

namespace {

// A scan code that the run-time library's readKey hands out next, -1 when none.
int pendingScan = -1;

uint16_t word(const uint8_t* b, uint16_t off) { return uint16_t(b[off] | b[off + 1] << 8); }

void setWord(uint8_t* b, uint16_t off, uint16_t v) {
  b[off] = uint8_t(v);
  b[off + 1] = uint8_t(v >> 8);
}

bool legalSlot(uint16_t p) { return p >= biosKeyRing && p < biosKeyRingEnd && (p & 1) == 0; }

uint16_t nextSlot(uint16_t p) {
  p = uint16_t(p + 2);
  return p >= biosKeyRingEnd ? uint16_t(biosKeyRing) : p;
}

// Head and tail as the ring routines use them; values that point outside the ring
// empty it. Called under the lock.
void ringEnds(uint8_t* b, uint16_t& head, uint16_t& tail) {
  head = word(b, biosKeyHead);
  tail = word(b, biosKeyTail);
  if (!legalSlot(head) || !legalSlot(tail)) {
    head = tail = biosKeyRing;
    setWord(b, biosKeyHead, head);
    setWord(b, biosKeyTail, tail);
  }
}

// Stores a key at the tail of the ring; false when it is full. Called under the lock.
bool storeInRing(uint8_t* b, uint16_t pair) {
  uint16_t head, tail;
  ringEnds(b, head, tail);
  uint16_t next = nextSlot(tail);
  if (next == head) return false;
  setWord(b, tail, pair);
  setWord(b, biosKeyTail, next);
  return true;
}

// Moves queued keys into the ring while it has room. Called under the lock.
void moveQueuedKeys(MachineState& s) {
  while (s.keyQueueHead != s.keyQueueTail &&
         storeInRing(s.bios, s.keyQueue[s.keyQueueHead % keyQueueSlots]))
    ++s.keyQueueHead;
}

bool takeKey(uint16_t* pair, bool remove) {
  Lock lock;
  uint8_t* b = biosData();
  moveQueuedKeys(state());
  uint16_t head, tail;
  ringEnds(b, head, tail);
  if (head == tail) return false;
  if (pair) *pair = word(b, head);
  if (remove) {
    setWord(b, biosKeyHead, nextSlot(head));
    moveQueuedKeys(state());
  }
  return true;
}

}  // namespace

bool putKey(uint16_t pair) {
  Lock lock;
  return storeInRing(biosData(), pair);
}

bool typeKey(uint16_t pair) {
  Lock lock;
  MachineState& s = state();
  moveQueuedKeys(s);
  if (s.keyQueueHead == s.keyQueueTail && storeInRing(s.bios, pair)) return true;
  if (s.keyQueueTail - s.keyQueueHead >= uint32_t(keyQueueSlots)) return false;
  s.keyQueue[s.keyQueueTail++ % keyQueueSlots] = pair;
  return true;
}

bool ringEmpty() { return ringCount() == 0; }

int ringCount() {
  Lock lock;
  moveQueuedKeys(state());
  uint16_t head, tail;
  ringEnds(biosData(), head, tail);
  int slots = (biosKeyRingEnd - biosKeyRing) / 2;
  return ((tail - head) / 2 + slots) % slots;
}

bool keyAvailable(uint16_t* pair) {
  poll();
  return takeKey(pair, false);
}

uint16_t readKeyPair() {
  uint16_t pair = 0;
  while (!takeKey(&pair, true)) {
    if (!frontEnd()) inputEnded();
    poll();
  }
  return pair;
}

bool keyPressed() {
  if (pendingScan >= 0) return true;
  return keyAvailable();
}

char readKey() {
  if (pendingScan >= 0) {
    char c = char(pendingScan);
    pendingScan = -1;
    return c;
  }
  uint16_t pair = readKeyPair();
  if ((pair & 0xFF) == 0) pendingScan = pair >> 8;
  return char(pair & 0xFF);
}

void flushKeyboard() {
  Lock lock;
  MachineState& s = state();
  s.keyQueueHead = s.keyQueueTail;
  uint8_t* b = s.bios;
  uint16_t head, tail;
  ringEnds(b, head, tail);
  setWord(b, biosKeyHead, tail);
}

}  // namespace machine
