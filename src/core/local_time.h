// The wall-clock time of the user's time zone, for names that carry a date.
#pragma once

#include <functional>

namespace bulutkus {

struct LocalTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Reads the clock; tests pass their own.
using LocalClock = std::function<LocalTime()>;

// The system clock in the local time zone.
LocalTime LocalNow();

}  // namespace bulutkus
