// The clock and the speaker of the virtual PC.
//
// QL_CLOCK=HH:MM[:SS[.hh]] at session start fakes the clock: it starts there and
// moves only by delay() and by script clock steps (an unreadable value starts at
// midnight). Without it the clock is the host's local time of day.
//
// QL_TRACE=file logs the speaker ("sound <Hz>", "nosound", and "delay <ms>" while
// a tone sounds) and whatever else the virtual PC's drivers report with trace().
#pragma once

#include <cstdint>
#include <string>

namespace machine {

struct TimeOfDay {
  int hour, minute, second, hundredths;
};

// DOS function 2Ch.
TimeOfDay timeOfDay();
// Milliseconds since midnight.
int64_t clockMs();
// Milliseconds of this process's own clock that never goes back, for measuring
// how long something took: it starts at 0 on first use and runs on past midnight.
// It follows the faked clock while that is on (a clock set to an earlier time of
// day counts as moving on to that time the next day), the host's steady clock
// otherwise.
int64_t monotonicMs();

bool clockFaked();
// Moves the faked clock on (turning it on first, from the current time, if needed).
void advanceClock(int64_t ms);
// Sets the faked clock (turning it on).
void setClock(int64_t msSinceMidnight);
// Reads "HH:MM[:SS[.hh]]" into milliseconds since midnight; false when unreadable.
bool parseClock(const std::string& text, int64_t& ms);

// The run-time library's Delay: waits ms milliseconds (a faked clock just moves on).
void delay(int ms);

// Sleeps ms milliseconds of the host's time, whatever the clock.
void hostSleep(int ms);

// The run-time library's Sound and NoSound.
void sound(int hz);
void noSound();

// Appends a line to the QL_TRACE file, when set.
void trace(const std::string& line);

}  // namespace machine
