#include "platform/calendar.h"

#include <limits>

namespace lwk {

using namespace std::chrono;

namespace {

int64_t day_serial(year_month_day date) { return sys_days{date}.time_since_epoch().count(); }

}  // namespace

std::optional<year_month_day> add_days(year_month_day date, int64_t days) {
  if (!date.ok()) return std::nullopt;
  static const int64_t first = day_serial(year::min() / January / 1);
  static const int64_t last = day_serial(year::max() / December / 31);
  const int64_t serial = day_serial(date);
  // Both operands lie within the representable range, so the comparisons cannot overflow.
  if (days > last - serial || days < first - serial) return std::nullopt;
  return year_month_day{sys_days{std::chrono::days{serial + days}}};
}

unsigned weekday_monday0(year_month_day date) {
  // iso_encoding: Monday 1 … Sunday 7.
  return weekday{sys_days{date}}.iso_encoding() - 1;
}

nanoseconds local_difference(const LocalDateTime& a, const LocalDateTime& b) {
  // Dates stay within ±32767 years, so the difference in seconds fits easily in 64 bits.
  const int64_t seconds = (day_serial(a.date) - day_serial(b.date)) * 86'400 +
                          (int64_t{a.second_of_day} - int64_t{b.second_of_day});
  const int64_t nanos = int64_t{a.nanos} - int64_t{b.nanos};
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  if (seconds > kMax / 1'000'000'000 - 1) return nanoseconds{kMax};
  if (seconds < kMin / 1'000'000'000 + 1) return nanoseconds{kMin};
  return nanoseconds{seconds * 1'000'000'000 + nanos};
}

}  // namespace lwk
