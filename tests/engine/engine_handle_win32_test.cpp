/*
 * Runs the engine through the two-argument spawn_engine, with the platform's own backends and
 * clocks. It checks that the engine holds keep-awake, plans a move, really moves on MoveNow and
 * releases keep-awake when stopped.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/app_inbox.h"
#include "engine/engine_handle.h"
#include "prefs/prefs_store.h"

namespace lwk {
namespace {

using namespace std::chrono;

// The engine as the program starts it: real clocks, SendInput, GetLastInputInfo and
// SetThreadExecutionState.
TEST(PlatformEngine, RunsWithTheWindowsBackendsAndStopsPromptly) {
  auto store = std::make_shared<PrefsStore>(std::nullopt, Preferences{}, true);
  auto inbox = std::make_shared<AppInbox>(nullptr);
  auto handle = spawn_engine(store, inbox);
  ASSERT_TRUE(handle);

  // Returns true as soon as the latest published status meets the condition, or false after ten
  // seconds of polling every 5 ms.
  const auto wait_for = [&](auto&& condition) {
    const auto until = steady_clock::now() + seconds{10};
    while (steady_clock::now() < until) {
      if (const auto s = inbox->latest_status(); s && condition(*s)) return true;
      std::this_thread::sleep_for(milliseconds{5});
    }
    return false;
  };
  // Both must hold at once: keep-awake granted and a next move planned.
  EXPECT_TRUE(wait_for([](const EngineStatus& s) { return s.keep_awake_granted && s.next_move.has_value(); }));

  ASSERT_TRUE(handle->command_sender().send(EngineCommand::MoveNow{}));
  EXPECT_TRUE(wait_for([](const EngineStatus& s) { return s.last_move.has_value(); }));
  // The move must have succeeded, not merely been attempted.
  EXPECT_EQ(inbox->latest_status()->last_move->outcome, MoveOutcome::moved());

  const auto start = steady_clock::now();
  handle->stop();
  EXPECT_LT(steady_clock::now() - start, seconds{1});
  // The status read right after stop shows keep-awake released before stop returned.
  EXPECT_FALSE(inbox->latest_status()->keep_awake_granted);
}

}  // namespace
}  // namespace lwk
