#include "ui/local_time.h"

#include <gtest/gtest.h>

namespace lwk {
namespace {

// 2024-06-01 10:00:00 UTC.
constexpr WallTicks kMinuteStart{kUnixEpochTicks + 1'717'236'000 * kTicksPerSecond};

TEST(FormatLocalHhmm, TruncatesToTheMinuteWhateverTheTimeZone) {
  // Time-zone offsets are whole minutes, so the minute turns exactly 60 s later.
  const std::string at_start = format_local_hhmm(kMinuteStart);
  ASSERT_EQ(at_start.size(), 5u);
  EXPECT_EQ(at_start[2], ':');
  EXPECT_EQ(format_local_hhmm(WallTicks{kMinuteStart.ticks + 60 * kTicksPerSecond - 1}), at_start);
  EXPECT_NE(format_local_hhmm(WallTicks{kMinuteStart.ticks + 60 * kTicksPerSecond}), at_start);
}

}  // namespace
}  // namespace lwk
