/*
 * Formats a local date-time as a log timestamp with millisecond precision.
 */
#include "platform/clock.h"

#include <fmt/format.h>

namespace lwk {

std::string format_log_timestamp(const LocalDateTime& t) {
  // E.g. second_of_day 3,725 gives 01:02:05, and nanos 123,456,789 gives .123.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", static_cast<int>(t.date.year()),
                     static_cast<unsigned>(t.date.month()), static_cast<unsigned>(t.date.day()),
                     t.second_of_day / 3600, t.second_of_day / 60 % 60, t.second_of_day % 60,
                     t.nanos / 1'000'000);
}

}  // namespace lwk
