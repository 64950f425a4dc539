/*
 * Checks that duration_text picks the largest unit in which the value is at least one and drops
 * trailing zeros. For example, 1250 ms prints as "1.25s" while 1800 s stays in seconds.
 */
#include "log/duration_text.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lwk {
namespace {

using namespace std::chrono_literals;

TEST(DurationText, UsesTheLargestUnitAtLeastOneWithoutTrailingZeros) {
  struct Case {
    std::chrono::nanoseconds d;
    const char* text;
  };
  // 60 s + 1 ns keeps all nine decimal places, since only trailing zeros are dropped.
  const Case cases[] = {
      {2s, "2s"},
      {500ms, "500ms"},
      {1250ms, "1.25s"},
      {1800s, "1800s"},
      {60s + 1ns, "60.000000001s"},
      {1500us, "1.5ms"},
      {999us, "999\xC2\xB5s"},
      {1001ns, "1.001\xC2\xB5s"},
      {999ns, "999ns"},
      {0ns, "0ns"},
      {1ms, "1ms"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(duration_text(c.d), c.text) << c.d.count() << "ns";
  }
}

}  // namespace
}  // namespace lwk
