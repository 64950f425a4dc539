#include <gtest/gtest.h>

#include "instance/wake_event_name.h"

namespace lwk {
namespace {

TEST(WakeEventName, HashesWithFnv1a64) {
  EXPECT_EQ(fnv1a_64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(fnv1a_64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(fnv1a_64("foobar"), 0x85944171f73967e8ULL);
}

TEST(WakeEventName, IsTheLocalNameWithSixteenHexDigitsOfTheDataFolder) {
  EXPECT_EQ(wake_event_name(R"(C:\Users\user\AppData\Roaming\Lullwick)"),
            "Local\\Quorvane.Lullwick.Show.9a1594418618a5cc");
  // A hash below 2^60 keeps its leading zero.
  EXPECT_EQ(wake_event_name(R"(C:\Users\u2\AppData\Roaming\Lullwick)"),
            "Local\\Quorvane.Lullwick.Show.07ce37589e179cd8");
  // No case folding: another spelling of the folder is another name.
  EXPECT_NE(wake_event_name(R"(C:\Users\User\AppData\Roaming\Lullwick)"),
            wake_event_name(R"(C:\Users\user\AppData\Roaming\Lullwick)"));
}

}  // namespace
}  // namespace lwk
