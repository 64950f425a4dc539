#pragma once
// Calendar arithmetic on local date-times: what the active hours need to walk from
// day to day and to measure how far away a boundary lies. Pure arithmetic on the
// proleptic Gregorian calendar; no time-zone rules are applied here.

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace lwk {

// The date `days` days after `date` (before it when negative), or nothing when the
// result leaves the range of std::chrono::year.
std::optional<std::chrono::year_month_day> add_days(std::chrono::year_month_day date, int64_t days);

// Monday = 0 … Sunday = 6.
unsigned weekday_monday0(std::chrono::year_month_day date);

// a − b, signed; saturates at the limits of the nanosecond count.
std::chrono::nanoseconds local_difference(const LocalDateTime& a, const LocalDateTime& b);

}  // namespace lwk
