#include <gtest/gtest.h>

#include "platform/windows_idle_clock.h"

namespace lwk {
namespace {

using namespace std::chrono_literals;

TEST(IdleBetween, SubtractsTickCountsAcrossTheirWrap) {
  struct Case {
    uint32_t last_input;
    uint32_t now;
    std::chrono::nanoseconds idle;
  };
  const Case cases[] = {
      {1000, 1000, 0ns},
      {1000, 21'250, 20s + 250ms},
      // Input just before the wrap, read just after it.
      {0xFFFF'FF00u, 0x0000'0100u, 512ms},
      {0, 0xFFFF'FFFFu, 4'294'967'295ms},
  };
  for (const Case& c : cases) EXPECT_EQ(idle_between(c.last_input, c.now), c.idle) << c.last_input << " " << c.now;
}

}  // namespace
}  // namespace lwk
