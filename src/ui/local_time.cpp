/*
 * Formats a wall-clock reading's local second of day as zero-padded hours and minutes.
 */
#include "ui/local_time.h"

#include <fmt/format.h>

namespace lwk {

std::string format_local_hhmm(WallTicks wall) {
  const std::uint32_t second = to_local(wall).second_of_day;
  // For 45296 seconds: 45296 / 3600 = 12 and 45296 / 60 % 60 = 34, which gives "12:34".
  return fmt::format("{:02}:{:02}", second / 3600, second / 60 % 60);
}

}  // namespace lwk
