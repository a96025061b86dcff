/*
 * Times the steps of a run by the time of day and prints progress unless quiet. All timing shares
 * startClock, so a second clockOn before clockOff discards the first start.
 */
#include "spectrum/store/runclock.h"

#include <cstdio>

#include "platform/machine/clock.h"
#include "spectrum/exitcleanup/exitcleanup.h"

namespace RunClock {

long double startClock = 0;

long double getClock() {
  machine::TimeOfDay t = machine::timeOfDay();
  return t.hour * 3600.0L + t.minute * 60.0L + t.second + t.hundredths / 100.0L;
}

void clockOn() { startClock = getClock(); }

long double elapsedSeconds(long double start, long double now) {
  long double elapsed = now - start;
  // From 86390 to 20 the difference is -86370, and adding a day gives 30 seconds.
  if (elapsed < 0) elapsed += 86400;
  return elapsed;
}

std::string elapsedText(long double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2Lf seconds).", seconds);
  return text;
}

void clockOff() {
  long double elapsed = elapsedSeconds(startClock, getClock());
  if (ExitCleanup::quiet) return;
  std::printf("%s\n", elapsedText(elapsed).c_str());
  std::fflush(stdout);
}

void progress(const std::string& text) {
  if (ExitCleanup::quiet) return;
  std::fputs(text.c_str(), stdout);
  // Without a line end the text could stay buffered until the step is over.
  std::fflush(stdout);
}

}  // namespace RunClock
