// The run clock of the spectrum tools: each step is announced by a progress text
// without a line end, and clockOff completes that line with the step's time.
#pragma once

#include <string>

namespace RunClock {

extern long double startClock;

// The time of day in seconds, to the hundredth.
long double getClock();

void clockOn();
// Writes "(<seconds> seconds)." and a line end, unless the program is quiet.
void clockOff();

// The seconds from `start` to `now`, across midnight when the run passed it.
long double elapsedSeconds(long double start, long double now);
// "(" + seconds with two decimals + " seconds)."
std::string elapsedText(long double seconds);

// Writes a progress text without a line end, unless the program is quiet.
void progress(const std::string& text);

}  // namespace RunClock
