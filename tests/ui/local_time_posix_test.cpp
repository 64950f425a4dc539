#include "ui/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace lwk {
namespace {

// Runs the check under a fixed time zone and puts the process's zone back afterwards.
class FormatLocalHhmmInZone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void use_zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

WallTicks utc(std::int64_t unix_seconds, std::int64_t extra_ticks = 0) {
  return WallTicks{kUnixEpochTicks + unix_seconds * kTicksPerSecond + extra_ticks};
}

TEST_F(FormatLocalHhmmInZone, WritesTwoDigitHoursAndMinutesOfTheLocalDay) {
  struct Case {
    const char* zone;
    WallTicks wall;
    const char* expected;
  };
  const Case cases[] = {
      {"UTC0", utc(1'717'236'000), "10:00"},               // 2024-06-01 10:00:00Z
      {"UTC0", utc(1'717'200'000 + 305), "00:05"},         // five past midnight
      {"UTC0", utc(1'717'286'399, kTicksPerSecond - 1), "23:59"},  // last tick of the day
      {"<+02>-2", utc(1'717'281'000), "00:30"},            // 22:30Z is past midnight at +02
      {"<-0330>3:30", utc(1'717'236'000), "06:30"},        // half-hour zone west of UTC
  };
  for (const auto& c : cases) {
    use_zone(c.zone);
    EXPECT_EQ(format_local_hhmm(c.wall), c.expected) << c.zone;
  }
}

}  // namespace
}  // namespace lwk
