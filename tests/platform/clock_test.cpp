/*
 * Checks the log timestamp format and the conversion of wall-clock ticks to a local date and time.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lwk {
namespace {

using namespace std::chrono;

TEST(Clock, LogTimestampHasMillisecondsAndZeroPadding) {
  LocalDateTime t{year_month_day{year{2026}, month{3}, day{7}}, 9 * 3600 + 5 * 60 + 4, 45'999'999};
  // 45'999'999 nanoseconds is cut to 045 milliseconds, not rounded up to 046.
  EXPECT_EQ(format_log_timestamp(t), "2026-03-07 09:05:04.045");
}

TEST(Clock, LocalTimeKeepsTheSubSecondFractionAndStaysWithinTheDay) {
  const WallTicks now = wall_now();
  // Any reading since 2020 and the fraction of the tick carried into nanoseconds.
  EXPECT_GT(now.ticks, kUnixEpochTicks + int64_t{1'577'836'800} * kTicksPerSecond);
  // Drops the sub-second part of now and puts 1234567 ticks in its place, which the next check
  // expects as 123'456'700 ns, so each tick is 100 ns.
  const WallTicks probe{now.ticks - now.ticks % kTicksPerSecond + 1234567};
  const LocalDateTime local = to_local(probe);
  EXPECT_EQ(local.nanos, 123'456'700u);
  EXPECT_LT(local.second_of_day, 86'400u);
  EXPECT_TRUE(local.date.ok());
  EXPECT_GE(local.date.year(), year{2020});
}

}  // namespace
}  // namespace lwk
