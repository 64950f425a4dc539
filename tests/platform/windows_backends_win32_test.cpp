#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/windows_awake_guard.h"
#include "platform/windows_idle_clock.h"
#include "platform/windows_pointer.h"
#include "support/session_turn_win32.h"

namespace lwk {
namespace {

using namespace std::chrono_literals;

constexpr EXECUTION_STATE kAwake = ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED;

// Reads this thread's execution state by setting a known one; the previous state
// comes back.
EXECUTION_STATE replace_execution_state(EXECUTION_STATE with) { return SetThreadExecutionState(with); }

// The cursor and the last-input time belong to the whole Wine session, and other test
// processes run at the same time: the tests of this file take turns through a named
// mutex, and an attempt that found the cursor moved by someone else is tried again.
class SessionInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(turn_.taken()); }

  static constexpr int kAttempts = 5;
  test::SessionTurn turn_{L"Local\\lwk-test-session-input"};
};

TEST_F(SessionInputTest, RelativeMovesShiftTheCursorByTheInjectedSteps) {
  WindowsPointer pointer;
  EXPECT_EQ(pointer.blocked_reason(), std::nullopt);
  // Read first, as the engine does: under Wine, a process whose first cursor call was
  // SetCursorPos was seen to find the cursor stuck at (0, 0) from then on.
  ASSERT_TRUE(pointer.position().has_value());
  std::optional<PointerPoint> first, second;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) Sleep(200);
    pointer.set_position(300, 300);
    if (pointer.position() != PointerPoint{300, 300}) continue;
    ASSERT_EQ(pointer.move_by(3, -2), std::nullopt);
    ASSERT_EQ(pointer.move_by(2, 0), std::nullopt);
    first = pointer.position();
    ASSERT_EQ(pointer.move_by(-5, 2), std::nullopt);
    second = pointer.position();
    if (first == PointerPoint{305, 298} && second == PointerPoint{300, 300}) break;
  }
  EXPECT_EQ(first, (PointerPoint{305, 298}));
  EXPECT_EQ(second, (PointerPoint{300, 300}));
}

TEST_F(SessionInputTest, AnInjectedInputResetsTheIdleTime) {
  WindowsIdleClock clock;
  WindowsPointer pointer;
  std::optional<std::chrono::nanoseconds> before;
  for (int attempt = 0; attempt < kAttempts && !(before && *before >= 350ms); ++attempt) {
    ASSERT_EQ(pointer.move_by(1, 1), std::nullopt);
    Sleep(400);
    before = clock.idle_time();
    ASSERT_TRUE(before.has_value());
  }
  EXPECT_GE(*before, 350ms);

  ASSERT_EQ(pointer.move_by(-1, -1), std::nullopt);
  const auto after = clock.idle_time();
  ASSERT_TRUE(after.has_value());
  EXPECT_LT(*after, 200ms);
}

TEST(WindowsAwakeGuard, GrantsAndReleasesTheRequestOnItsThread) {
  replace_execution_state(ES_CONTINUOUS);
  WindowsAwakeGuard guard;
  EXPECT_TRUE(guard.set_awake(true));
  EXPECT_EQ(replace_execution_state(kAwake), kAwake);
  // Asked again while in force, it still reaches the system and stays granted.
  EXPECT_TRUE(guard.set_awake(true));
  EXPECT_FALSE(guard.set_awake(false));
  EXPECT_EQ(replace_execution_state(ES_CONTINUOUS), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));
}

TEST(WindowsAwakeGuard, DestroyingAHoldingGuardReleasesAndAReleasedOneMakesNoCall) {
  replace_execution_state(ES_CONTINUOUS);
  {
    auto guard = std::make_unique<WindowsAwakeGuard>();
    ASSERT_TRUE(guard->set_awake(true));
  }
  EXPECT_EQ(replace_execution_state(ES_CONTINUOUS), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));

  {
    auto guard = std::make_unique<WindowsAwakeGuard>();
    ASSERT_TRUE(guard->set_awake(true));
    ASSERT_FALSE(guard->set_awake(false));
    // A state set by someone else after the release must survive the guard's end.
    replace_execution_state(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  }
  EXPECT_EQ(replace_execution_state(ES_CONTINUOUS), static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_SYSTEM_REQUIRED));
}

}  // namespace
}  // namespace lwk
