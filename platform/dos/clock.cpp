/*
 * Reads the host's real-time clock as local time; nanoseconds are cut, not rounded, so 999999999
 * gives 99 hundredths.
 */
#include "platform/dos/clock.h"

#include <ctime>

namespace dos {

TimeOfDay getTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  TimeOfDay t;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.hundredths = int(now.tv_nsec / 10000000);
  return t;
}

}  // namespace dos
