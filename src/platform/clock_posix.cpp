/*
 * Reads the wall clock on POSIX with `CLOCK_REALTIME`, converting Unix time into 100-nanosecond
 * ticks since 1601, and maps ticks back to local time through `localtime_r`.
 */
#include <time.h>

#include "platform/clock.h"

namespace lwk {

WallTicks wall_now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return WallTicks{kUnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec / 100};
}

LocalDateTime to_local(WallTicks wall) {
  const int64_t since_epoch = wall.ticks - kUnixEpochTicks;
  int64_t secs = since_epoch / kTicksPerSecond;
  // C++ division truncates toward zero, so times before 1970 need a floor: -5 ticks give secs 0,
  // rem -5, corrected to secs -1, rem 9,999,995.
  int64_t rem = since_epoch % kTicksPerSecond;
  if (rem < 0) {
    rem += kTicksPerSecond;
    secs -= 1;
  }
  const time_t t = static_cast<time_t>(secs);
  tm local{};
  // When the time cannot be converted, the result is a default LocalDateTime.
  if (localtime_r(&t, &local) == nullptr) return LocalDateTime{};
  LocalDateTime out;
  out.date = std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                         std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
  // A leap second (tm_sec 60) is counted as 59, which keeps second_of_day below 86,400.
  out.second_of_day = static_cast<uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + (local.tm_sec > 59 ? 59 : local.tm_sec));
  out.nanos = static_cast<uint32_t>(rem) * 100u;
  return out;
}

}  // namespace lwk
