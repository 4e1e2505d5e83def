#pragma once
// The local date and time as the app sees it: the local time at which every run starts (a
// setting, fixed so that runs repeat) plus the run's simulated time. Nothing reads the wall clock.
#include <cstdint>

namespace eng {

struct DateTime {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // The local time now: the start of the run plus the simulated time.
  static DateTime Now();
  static DateTime StartOfRun();
  static void SetStartOfRun(const DateTime& start);

  // Calendar arithmetic (months, leap years); the fields of the result are in their ranges.
  DateTime AddMilliseconds(int64_t milliseconds) const;
  bool operator==(const DateTime& other) const = default;
};

}  // namespace eng
