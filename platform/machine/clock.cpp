/*
 * Gives the program its time of day, elapsed time, delays and sound, on either the host's clock or
 * a faked one held in the machine state. Once faked, by QL_CLOCK, setClock or advanceClock, the
 * time moves only when the program delays or sets it, so runs can be repeated without real
 * waiting. Times of day are milliseconds since midnight, wrapped at dayMs when faked.
 */
#include "platform/machine/clock.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/machine/machine.h"
#include "platform/machine/poweron.h"

namespace machine {

namespace {

const int64_t dayMs = 86400000;

// The frequency of the tone that sounds, 0 when silent.
int soundingHz = 0;

int64_t hostClockMs() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local;
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &local);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * int64_t(1000) +
         ts.tv_nsec / 1000000;
}

// Takes exactly the given number of digits, and the limit itself is already out of range: 60 fails
// as a minute.
bool readNumber(const std::string& text, size_t& pos, size_t digits, int limit, int& value) {
  if (pos + digits > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < digits; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += digits;
  return value < limit;
}

}  // namespace

void powerOnClock(MachineState& s) {
  const char* setting = std::getenv("QL_CLOCK");
  s.clockFaked = setting && *setting;
  int64_t ms = 0;
  // A setting that does not parse still fakes the clock, starting at midnight.
  s.fakeClockMs = s.clockFaked && parseClock(setting, ms) ? ms : 0;
}

bool parseClock(const std::string& text, int64_t& ms) {
  size_t pos = 0;
  int h, m, sec = 0, hundredths = 0;
  // A colon in second place means a one-digit hour, as in 9:05; otherwise two digits are required.
  size_t hourDigits = text.size() > 1 && text[1] == ':' ? 1 : 2;
  if (!readNumber(text, pos, hourDigits, 24, h)) return false;
  if (pos >= text.size() || text[pos++] != ':' || !readNumber(text, pos, 2, 60, m)) return false;
  if (pos < text.size()) {
    if (text[pos++] != ':' || !readNumber(text, pos, 2, 60, sec)) return false;
    if (pos < text.size()) {
      if (text[pos++] != '.' || !readNumber(text, pos, 2, 100, hundredths)) return false;
    }
  }
  if (pos != text.size()) return false;
  // 9:05:30.25 gives 32730 seconds and 25 hundredths, so 32730250. ms is written only here, after
  // the whole text has been accepted.
  ms = ((h * 60 + m) * 60 + sec) * int64_t(1000) + hundredths * 10;
  return true;
}

int64_t clockMs() {
  {
    Lock lock;
    const MachineState& s = state();
    if (s.clockFaked) return s.fakeClockMs;
  }
  return hostClockMs();
}

// Adds up the time between calls, so the first call returns 0. On a faked clock, going from
// 86399000 to 500 gives -86398500, which wraps to 1500 ms.
int64_t monotonicMs() {
  static std::mutex guard;
  static bool started = false;
  static int64_t elapsed = 0, lastDayMs = 0, lastSteadyMs = 0;
  std::lock_guard<std::mutex> lock(guard);
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const int64_t steady = ts.tv_sec * int64_t(1000) + ts.tv_nsec / 1000000;
  const bool faked = clockFaked();
  const int64_t day = clockMs();
  // The time of day passed since the last reading (wrapping at midnight) while
  // the clock is faked, which also covers the reading that turned it on.
  if (started)
    elapsed += faked ? ((day - lastDayMs) % dayMs + dayMs) % dayMs
                     : std::max<int64_t>(steady - lastSteadyMs, 0);
  started = true;
  lastDayMs = day;
  lastSteadyMs = steady;
  return elapsed;
}

TimeOfDay timeOfDay() {
  int64_t ms = clockMs();
  TimeOfDay t;
  t.hundredths = int(ms % 1000 / 10);
  t.second = int(ms / 1000 % 60);
  t.minute = int(ms / 60000 % 60);
  t.hour = int(ms / 3600000);
  return t;
}

bool clockFaked() {
  Lock lock;
  return state().clockFaked;
}

void advanceClock(int64_t ms) {
  int64_t host = hostClockMs();
  Lock lock;
  MachineState& s = state();
  if (!s.clockFaked) {
    s.clockFaked = 1;
    s.fakeClockMs = host;
  }
  // The second remainder keeps a negative step in range: 1000 less 2000 becomes 86399000.
  s.fakeClockMs = ((s.fakeClockMs + ms) % dayMs + dayMs) % dayMs;
}

void setClock(int64_t msSinceMidnight) {
  Lock lock;
  MachineState& s = state();
  s.clockFaked = 1;
  s.fakeClockMs = (msSinceMidnight % dayMs + dayMs) % dayMs;
}

void delay(int ms) {
  if (ms <= 0) return;
  // Delays are traced only while a tone sounds, which records the tone's length.
  if (soundingHz) trace("delay " + std::to_string(ms));
  if (clockFaked()) {
    advanceClock(ms);
  } else if (frontEnd()) {
    frontEnd()->wait(ms);
  } else {
    hostSleep(ms);
  }
}

void hostSleep(int ms) {
  if (ms <= 0) return;
  timespec ts{ms / 1000, long(ms % 1000) * 1000000};
  // When a signal interrupts the sleep, nanosleep stores the time left in ts, and the loop sleeps
  // for that.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void sound(int hz) {
  // 0 stands for silence here, so a frequency of 0 or less is kept as 1 and noSound still ends it.
  soundingHz = hz > 0 ? hz : 1;
  trace("sound " + std::to_string(hz));
  if (frontEnd()) frontEnd()->beep();
}

void noSound() {
  if (!soundingHz) return;
  soundingHz = 0;
  trace("nosound");
}

void trace(const std::string& line) {
  const char* file = std::getenv("QL_TRACE");
  if (!file || !*file) return;
  int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string text = line + "\n";
  // Text and newline go out in one write on an append descriptor, so each line lands at the file's
  // current end. A failure is ignored, as tracing must not disturb the program.
  ssize_t put = write(fd, text.data(), text.size());
  (void)put;
  close(fd);
}

}  // namespace machine
