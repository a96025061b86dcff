// The DOS clock: the time of day as DOS reports it, to the hundredth of a second.
#pragma once

namespace dos {

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

TimeOfDay getTime();

}  // namespace dos
