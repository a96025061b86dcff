// The timer interrupt of the virtual PC: a hooked handler is called once per tick
// (65536 / 1193182 s, about 18.2 a second) of the machine clock, on a thread of
// its own, while the program goes on (a picture-viewer wrapper waits for its
// viewer meanwhile). With a faked clock the ticks come only as the clock moves;
// a script that moves the clock waits until every hooked handler has taken the
// ticks up to the new time, so what the handlers do happens before the next step.
#pragma once

#include <cstdint>

namespace machine {

// Starts calling the handler on every tick from now on; one hook per process.
void hookTimer(void (*handler)());
// Stops the calls (waits for a call in progress to end).
void unhookTimer();

// For front ends that move the clock: waits (host time, at most 5 s) until the
// hooked handlers of all processes have taken the ticks up to the clock's time.
void waitForTimerHandlers();

// The number of ticks in an interval of milliseconds.
int64_t ticksIn(int64_t ms);

}  // namespace machine
