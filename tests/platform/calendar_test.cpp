/*
 * Checks the calendar helpers: adding a signed number of days to a date across month, year and
 * leap-day boundaries, and returning nothing when the result leaves the year range. It also checks
 * weekday numbering with Monday as 0, and the signed difference between two local date-times,
 * which saturates at the nanoseconds limits.
 */
#include "platform/calendar.h"

#include <gtest/gtest.h>

namespace lwk {
namespace {

using namespace std::chrono;

TEST(Calendar, AddDaysCrossesMonthsYearsAndLeapDays) {
  struct Case {
    year_month_day from;
    int64_t days;
    year_month_day to;
  };
  for (const Case& c : {
           Case{2024y / February / 28, 1, 2024y / February / 29},
           Case{2023y / February / 28, 1, 2023y / March / 1},
           Case{2025y / December / 31, 1, 2026y / January / 1},
           Case{2026y / January / 1, -1, 2025y / December / 31},
           Case{2026y / March / 9, 8, 2026y / March / 17},
           Case{2026y / March / 9, 0, 2026y / March / 9},
       }) {
    EXPECT_EQ(add_days(c.from, c.days), c.to) << "+" << c.days << " to " << static_cast<unsigned>(c.to.day());
  }
}

TEST(Calendar, AddDaysOutsideTheYearRangeIsNothing) {
  EXPECT_EQ(add_days(year::max() / December / 31, 1), std::nullopt);
  EXPECT_EQ(add_days(year::min() / January / 1, -1), std::nullopt);
  // 2^62 days lies far past year::max, so the sum is rejected rather than producing a date.
  EXPECT_EQ(add_days(2026y / March / 9, int64_t{1} << 62), std::nullopt);
  EXPECT_EQ(add_days(year::max() / December / 30, 1), year::max() / December / 31);
}

TEST(Calendar, WeekdayCountsFromMonday) {
  EXPECT_EQ(weekday_monday0(2026y / March / 9), 0u);   // a Monday
  EXPECT_EQ(weekday_monday0(2026y / March / 15), 6u);  // the Sunday after
  EXPECT_EQ(weekday_monday0(2024y / February / 29), 3u);
}

TEST(Calendar, DifferenceIsSignedAndCountsDaysSecondsAndNanos) {
  const LocalDateTime a{2026y / March / 10, 5, 250'000'000};
  const LocalDateTime b{2026y / March / 9, 86'399, 750'000'000};
  // a is 2026-03-10 00:00:05.25 and b is 2026-03-09 23:59:59.75, so a minus b is 86400 + 5.25 −
  // 86399.75 = 5.5 seconds, even though the seconds and nanos of b are larger.
  EXPECT_EQ(local_difference(a, b), milliseconds{5'500});
  EXPECT_EQ(local_difference(b, a), milliseconds{-5'500});
  EXPECT_EQ(local_difference(a, a), nanoseconds{0});
  const LocalDateTime far{year::max() / December / 31, 0, 0};
  // Tens of thousands of years exceed the roughly 292 years that nanoseconds can hold, so the
  // result clamps to max, and to min the other way round.
  EXPECT_EQ(local_difference(far, b), nanoseconds::max());
  EXPECT_EQ(local_difference(b, far), nanoseconds::min());
}

}  // namespace
}  // namespace lwk
