// The machine state of the virtual PC, shared by every suite process of a session.
//
// It holds what one PC holds for all programs that run on it one after the other:
// the BIOS data area (segment 0040h: keyboard ring, video mode, cursor positions and
// shape), the colour text video memory (segment B800h, 32 KB, 80 x 25 cells of
// character and attribute from offset 0), the mouse driver's state and the clock.
//
// Sharing: the first suite process of a session creates the state in a small
// shared-memory file and names it in the environment variable QL_MACHINE, which
// every child inherits. The file is a memfd kept open without close-on-exec, so
// QL_MACHINE=/proc/self/fd/<n> names it in the creator and in all its descendants,
// and it disappears with the last process that holds it. QL_MACHINE may also name
// an ordinary file: an existing machine file is mapped, a missing one is created
// there. A name that holds no valid machine state is ignored and a new state made.
//
// Access to the keyboard ring and the mouse driver goes through machine::Lock (a
// process-shared robust mutex): a picture-viewer wrapper feeds keys to its viewer
// while both run. Video memory is written without the lock, as on a PC.
//
// Input and output of the machine are the front end's (platform/terminal for the
// tty and for scripted runs). A program that looks for input calls machine::poll
// (the keyboard and mouse services do that), which hands over to the front end.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>

namespace machine {

const int textCols = 80;
const int textRows = 25;
const size_t videoBytes = 0x8000;  // B800:0000..7FFF
const size_t biosBytes = 0x100;    // 0040:0000..00FF
const int mouseButtonCount = 3;    // left, right, middle
const int keyQueueSlots = 4096;    // typed keys waiting for room in the keyboard ring

struct MouseDriverState {
  int32_t installed;  // 0: no driver (QL_MOUSE=none)
  int32_t x, y;       // pointer position in pixels, inside the ranges
  int32_t minX, maxX, minY, maxY;
  int32_t hideCount;  // 0: pointer shown; below 0: hidden
  int32_t buttons;    // bit 0 left, bit 1 right, bit 2 middle
  int32_t pressCount[mouseButtonCount];
  int32_t releaseCount[mouseButtonCount];
  int32_t pressX[mouseButtonCount], pressY[mouseButtonCount];
  int32_t releaseX[mouseButtonCount], releaseY[mouseButtonCount];
  int32_t textCursorType;  // 0 software (masks), 1 hardware
  uint16_t screenMask, cursorMask;
  int32_t hotX, hotY;                           // graphics pointer hot spot
  uint16_t graphicsMasks[32];                   // 16 words screen mask, 16 words cursor mask
  uint32_t inputSerial;                         // counts input events given to the driver
  uint32_t positionReadSerial;                  // inputSerial when the position was last read
  uint32_t buttonReadSerial[mouseButtonCount];  // the same for each button's counters
};

struct MachineState {
  char magic[8];
  uint32_t bytes;
  pthread_mutex_t lock;
  uint8_t bios[biosBytes];
  uint8_t video[videoBytes];
  MouseDriverState mouse;
  int32_t clockFaked;      // 1: the clock moves only when told (QL_CLOCK)
  int64_t fakeClockMs;     // milliseconds since midnight of the faked clock
  int32_t handOverDepth;   // how many front ends have handed the terminal to a child
  uint32_t scriptStep;     // next step of the QL_SCRIPT (shared by parent and children)
  uint32_t videoWrites;    // bumped by writers of video memory
  uint32_t screenChanges;  // bumped when a screen outside video memory changed
  int32_t timerHooks;      // timer handlers running (hooked by picture-viewer wrappers)
  int64_t timerSeenMs;     // the clock time up to which they have taken their ticks

  // The session's terminal and console (platform/terminal/session.h). The pids are
  // set by the process that took the job and cleared when it ends; the counters
  // are futex words that waiting processes sleep on.
  int32_t terminalOwner;    // shows the screen on the terminal and reads its input
  int32_t consoleOwner;     // reads what programs write to the console
  uint32_t inputArrived;    // bumped when keys or mouse reports were taken in
  uint32_t consoleAsked;    // bumped by a process that wants the console output shown
  uint32_t consoleShown;    // consoleAsked as it was when the console was last drained
  uint32_t framesAsked;     // bumped by a process that wants the screen drawn now
  uint32_t framesShown;     // framesAsked as it was when the screen was last drawn
  uint32_t beepsAsked;      // bumped for every tone of the speaker

  // Typed keys that did not fit in the keyboard ring, oldest at the head; they
  // move into the ring as it empties (under the lock).
  uint32_t keyQueueHead, keyQueueTail;
  uint16_t keyQueue[keyQueueSlots];
};

// The shared state, created or mapped on first use.
MachineState& state();

// Power-on contents of the state: blank 80 x 25 colour text screen, empty keyboard
// ring, mouse driver reset, clock from QL_CLOCK. Done when the state is created.
void powerOn(MachineState& s);

// Holds the machine lock for its lifetime.
class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

// The front end: what shows the machine's screen and gives it its input.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // A program looks for input: take what arrived into the keyboard ring and the
  // mouse driver, show what changed; an idle program is put to sleep here.
  virtual void poll() = 0;
  // A program waits ms milliseconds (Delay): take input, show the screen, no spinning.
  virtual void wait(int ms) = 0;
  // Show the screen as it is now.
  virtual void refresh() {}
  // The speaker started a tone.
  virtual void beep() {}
  // Around a child program.
  virtual void handOver() {}
  virtual void takeBack() {}
  // The program ends: give the terminal back.
  virtual void stop() {}
};

// The active front end, or nullptr. Returns the previous one.
FrontEnd* setFrontEnd(FrontEnd* frontEnd);
FrontEnd* frontEnd();

void poll();
void refresh();

// The input source is exhausted while the program waits for input: reports it on
// stderr, gives the terminal back and ends the process with inputEndedExitCode.
const int inputEndedExitCode = 99;
[[noreturn]] void inputEnded();

// A front end hands the terminal to a child and takes it back; a front end that
// starts while its parent's is handed over is nested in it.
void beginHandOver();
void endHandOver();
bool handedOver();

// Writers of video memory bump videoWrites; a front end that draws a screen of its
// own (graphics) tells of a visible change with noteScreenChange.
void noteVideoWrite();
void noteScreenChange();

// Futex waits on a counter of the shared state: sleeps while word == seen, at most
// ms milliseconds; wakeAll wakes every process sleeping on the word.
void waitWhile(const uint32_t& word, uint32_t seen, int ms);
void wakeAll(const uint32_t& word);
// Whether the process with this pid is alive (a session's owner).
bool processAlive(int32_t pid);

}  // namespace machine
