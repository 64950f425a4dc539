/*
 * Reads the wall clock on Windows, whose file times already count 100-nanosecond ticks since 1601,
 * and maps ticks to local time through the active time zone of the system.
 */
#include <windows.h>

#include "platform/clock.h"

namespace lwk {

WallTicks wall_now() {
  FILETIME ft{};
  GetSystemTimePreciseAsFileTime(&ft);
  return WallTicks{static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime)};
}

LocalDateTime to_local(WallTicks wall) {
  // FILETIME is unsigned, so negative ticks are clamped to the 1601 epoch.
  const int64_t ticks = wall.ticks < 0 ? 0 : wall.ticks;
  FILETIME ft{static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu),
              static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  // A null time zone selects the one currently in effect; if either step fails, the result is a
  // default LocalDateTime.
  if (!FileTimeToSystemTime(&ft, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return LocalDateTime{};
  }
  LocalDateTime out;
  out.date = std::chrono::year_month_day{std::chrono::year{local.wYear}, std::chrono::month{local.wMonth},
                                         std::chrono::day{local.wDay}};
  out.second_of_day = static_cast<uint32_t>(local.wHour) * 3600u + local.wMinute * 60u + local.wSecond;
  // Time-zone offsets are whole minutes, so the sub-second part survives unchanged.
  out.nanos = static_cast<uint32_t>(ticks % kTicksPerSecond) * 100u;
  return out;
}

}  // namespace lwk
