#pragma once
// Wall-clock readings and their local date-time. The engine judges active hours in
// local time and stamps pauses and moves in wall-clock ticks; the log stamps lines
// with the local time.

#include <chrono>
#include <cstdint>
#include <string>

namespace lwk {

// 100-nanosecond ticks since 1601-01-01 00:00 UTC, the scale of Windows file times.
struct WallTicks {
  int64_t ticks = 0;

  auto operator<=>(const WallTicks&) const = default;
};

inline constexpr int64_t kTicksPerSecond = 10'000'000;
// 1601-01-01 to 1970-01-01 in ticks.
inline constexpr int64_t kUnixEpochTicks = 116'444'736'000'000'000;

// A calendar date with a second of the day (0..86,399) and a nanosecond fraction,
// in the local time zone.
struct LocalDateTime {
  std::chrono::year_month_day date{};
  uint32_t second_of_day = 0;
  uint32_t nanos = 0;

  bool operator==(const LocalDateTime&) const = default;
  // Date first, then the second of the day, then the fraction.
  auto operator<=>(const LocalDateTime&) const = default;
};

// The precise current wall-clock time.
WallTicks wall_now();

// The local date-time of a wall-clock reading, from the platform's time-zone rules.
LocalDateTime to_local(WallTicks wall);

// "%Y-%m-%d %H:%M:%S.mmm" of a local date-time, as log lines start.
std::string format_log_timestamp(const LocalDateTime& t);

}  // namespace lwk
