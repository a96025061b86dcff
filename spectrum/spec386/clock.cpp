/*
 * Times the steps of a run: clockOn stores the time of day in startClock and clockOff prints the
 * seconds since, so pairs cannot be nested.
 */
#include <cstdio>

#include "platform/machine/clock.h"
#include "spectrum/spec386/spec386.h"

namespace Spec386 {

float startClock = 0;

namespace {

float timeOfDay() {
  const machine::TimeOfDay t = machine::timeOfDay();
  return float(t.hour * 3600 + t.minute * 60 + t.second + t.hundredths * 0.01);
}

}  // namespace

void clockOn() { startClock = timeOfDay(); }

float elapsedSeconds(float start, float now) {
  float elapsed = now - start;
  // Across midnight, 86399 to 1 gives -86398 and becomes 2; a step back of up to half a second
  // counts as 0.
  if (elapsed < -0.5f) elapsed += 86400;
  else if (elapsed < 0) elapsed = 0;
  return elapsed;
}

void clockOff() {
  const float elapsed = elapsedSeconds(startClock, timeOfDay());
  if (settings.quiet) return;
  std::printf("(%1.2f seconds).\n", elapsed);
  std::fflush(stdout);
}

void progress(const char* text) {
  if (settings.quiet) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
}

}  // namespace Spec386
