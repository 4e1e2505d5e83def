/*
 * Derives the local time from a settable start and the engine's simulated time, adding the two on
 * a calendar timeline.
 */
#include "platform/services/datetime.h"

#include <chrono>
#include <cmath>

#include "platform/core/engine.h"

namespace eng {

namespace {
namespace chr = std::chrono;

DateTime& Start() {
  static DateTime start{2024, 3, 5, 9, 7, 3, 45};
  return start;
}
}  // namespace

DateTime DateTime::StartOfRun() { return Start(); }
void DateTime::SetStartOfRun(const DateTime& start) { Start() = start; }

DateTime DateTime::Now() {
  Engine* e = Engine::CurrentOrNull();
  // Rounded to the nearest millisecond: 2.9996 s gives 3000. Without an engine the time is the
  // start itself.
  int64_t ms = e ? static_cast<int64_t>(std::llround(e->time() * 1000.0)) : 0;
  return Start().AddMilliseconds(ms);
}

DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
  chr::year_month_day ymd{chr::year(year), chr::month(static_cast<unsigned>(month)),
                          chr::day(static_cast<unsigned>(day))};
  // Summing on one timeline carries over every field: 23:59:59.900 plus 200 ms is 00:00:00.100 on
  // the next day.
  chr::sys_time<chr::milliseconds> t = chr::sys_days(ymd) + chr::hours(hour) + chr::minutes(minute) +
                                       chr::seconds(second) + chr::milliseconds(millisecond) +
                                       chr::milliseconds(milliseconds);
  // floor rounds down for times before 1970 too, so the time of day left over is never negative.
  chr::sys_days days = chr::floor<chr::days>(t);
  chr::year_month_day out{days};
  chr::hh_mm_ss<chr::milliseconds> clock{t - days};
  DateTime r;
  r.year = static_cast<int>(out.year());
  r.month = static_cast<int>(static_cast<unsigned>(out.month()));
  r.day = static_cast<int>(static_cast<unsigned>(out.day()));
  r.hour = static_cast<int>(clock.hours().count());
  r.minute = static_cast<int>(clock.minutes().count());
  r.second = static_cast<int>(clock.seconds().count());
  r.millisecond = static_cast<int>(clock.subseconds().count());
  return r;
}

}  // namespace eng
