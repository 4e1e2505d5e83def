/*
 * Checks calendar arithmetic on date-times to the millisecond, and that the current time is a
 * settable start of the run plus the engine's simulated time. Nothing here reads the real clock,
 * so the results are the same on every day.
 */
#include "platform/services/datetime.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace {

using eng::DateTime;

TEST(DateTimeTest, AddingCrossesDaysMonthsAndYearsByTheCalendar) {
  struct Case {
    DateTime from;
    int64_t ms;
    DateTime to;
  };
  // The rows cover a carry (45 + 955 ms makes the next full second), February in leap and common
  // years, the turn of the year, a negative step, and 30 days, whose 2,592,000,000 ms do not fit
  // in 32 signed bits.
  const Case cases[] = {
      {{2024, 3, 5, 9, 7, 3, 45}, 0, {2024, 3, 5, 9, 7, 3, 45}},
      {{2024, 3, 5, 9, 7, 3, 45}, 955, {2024, 3, 5, 9, 7, 4, 0}},
      {{2024, 2, 28, 23, 59, 59, 999}, 1, {2024, 2, 29, 0, 0, 0, 0}},  // a leap year
      {{2023, 2, 28, 23, 59, 59, 999}, 1, {2023, 3, 1, 0, 0, 0, 0}},
      {{2024, 12, 31, 23, 59, 59, 990}, 20, {2025, 1, 1, 0, 0, 0, 10}},
      {{2024, 3, 1, 0, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59, 999}},
      {{2024, 1, 31, 12, 0, 0, 0}, 86'400'000LL * 30, {2024, 3, 1, 12, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    DateTime got = c.from.AddMilliseconds(c.ms);
    EXPECT_EQ(got, c.to) << got.year << "-" << got.month << "-" << got.day << " " << got.hour << ":"
                         << got.minute << ":" << got.second << "." << got.millisecond;
  }
}

class DateTimeRunTest : public testing_support::EngineTest {};

TEST_F(DateTimeRunTest, NowIsTheStartOfTheRunPlusTheSimulatedTime) {
  const DateTime before = DateTime::StartOfRun();
  DateTime::SetStartOfRun({2024, 3, 5, 23, 59, 59, 500});
  DateTime atStart = DateTime::Now();
  RunFor(1.0);  // 60 frames of 1/60 s
  DateTime later = DateTime::Now();
  // The start is shared by the whole process, so it is put back for the tests that follow.
  DateTime::SetStartOfRun(before);
  EXPECT_EQ(atStart, (DateTime{2024, 3, 5, 23, 59, 59, 500}));
  EXPECT_EQ(later, (DateTime{2024, 3, 6, 0, 0, 0, 500}));
}

}  // namespace
