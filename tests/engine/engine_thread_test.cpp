#include "engine/engine_thread.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/move_plan.h"
#include "engine_harness.h"
#include "support/recording_logger.h"

namespace lwk {
namespace {

using namespace std::chrono;
using test::EngineHarness;
using test::FakePlatform;
using Cmd = EngineCommand;
using AwakeCall = FakePlatform::AwakeCall;

// The pointer steps a MoveNow right after start performs: the start draws one wait,
// then the move draws its plan; steps of (0, 0) are not sent.
std::vector<PointerPoint> expected_steps_of_first_move(uint8_t interval_minutes) {
  SplitMix64 g{test::kEngineSeed};
  (void)random_wait(interval_minutes, g);
  const MovePlan plan = draw_move_plan(g);
  std::vector<PointerPoint> steps;
  for (const auto* path : {&plan.out_path, &plan.back_path}) {
    for (const PointerStep& s : *path) {
      if (s.dx != 0 || s.dy != 0) steps.push_back({s.dx, s.dy});
    }
  }
  return steps;
}

nanoseconds plan_duration(uint8_t interval_minutes) {
  SplitMix64 g{test::kEngineSeed};
  (void)random_wait(interval_minutes, g);
  const MovePlan plan = draw_move_plan(g);
  nanoseconds total = plan.pause;
  for (const auto* path : {&plan.out_path, &plan.back_path}) {
    for (const PointerStep& s : *path) total += s.delay;
  }
  return total;
}

TEST(EngineThread, TimerMoveShortlyAfterInputIsSkippedWithoutTouchingThePointer) {
  EngineHarness h;
  h.prefs.each_minutes_moving = 1;
  h.platform->idle = seconds{5};
  h.platform->blocked = BlockReason::AccessibilityNeeded;
  // Blocked first by MoveNow, so that the skip can be seen to leave the block alone.
  h.clock->at(seconds{1}, Cmd::MoveNow{});
  h.clock->disconnect_at(seconds{100});
  h.run();

  EXPECT_TRUE(h.platform->moves.empty());
  EXPECT_EQ(h.platform->position_reads, 0);
  const auto attempts = h.attempts();
  ASSERT_GE(attempts.size(), 2u);
  EXPECT_EQ(attempts[0].outcome, MoveOutcome::blocked(BlockReason::AccessibilityNeeded));
  EXPECT_EQ(attempts[1].outcome, MoveOutcome::user_active());

  // The skipped move started a fresh countdown from its own moment.
  const auto after_skip = std::ranges::find_if(
      h.published, [&](const EngineStatus& s) { return s.last_move == attempts[1]; });
  ASSERT_NE(after_skip, h.published.end());
  EXPECT_EQ(after_skip->blocked, BlockReason::AccessibilityNeeded);
  ASSERT_FALSE(h.platform->idle_queries.empty());
  const auto skip_instant = h.clock->start().instant + h.platform->idle_queries.front();
  EXPECT_EQ(after_skip->next_move, skip_instant + *after_skip->next_move_wait);
  const nanoseconds gap = h.clock->since_start(attempts[1].at) - h.clock->since_start(attempts[0].at);
  EXPECT_GE(gap, seconds{33});
  EXPECT_LE(gap, seconds{60});
}

TEST(EngineThread, MoveNowMovesWhileTheUserIsActiveAndWalksThePlanOutAndBack) {
  EngineHarness h;
  h.platform->idle = seconds{5};
  h.clock->at(seconds{1}, Cmd::MoveNow{});
  h.clock->disconnect_at(seconds{10});
  h.run();

  EXPECT_EQ(h.platform->moves, expected_steps_of_first_move(3));
  EXPECT_EQ(h.platform->pointer, (PointerPoint{500, 400}));
  const auto attempts = h.attempts();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0].outcome, MoveOutcome::moved());
  // Stamped when the loop, with all its sleeps, was over.
  EXPECT_EQ(h.clock->since_start(attempts[0].at), seconds{1} + plan_duration(3));
}

TEST(EngineThread, RefusalMidwayLeavesThePointerThereAndTheNextMoveClearsTheBlock) {
  EngineHarness h;
  h.platform->refused_moves = {3};
  h.clock->at(seconds{1}, Cmd::MoveNow{});
  h.clock->at(seconds{5}, Cmd::MoveNow{});
  h.clock->disconnect_at(seconds{6});
  h.run();

  const auto steps = expected_steps_of_first_move(3);
  ASSERT_GE(steps.size(), 3u);
  // Two steps went through, the third was refused, and nothing took the pointer back.
  EXPECT_TRUE(std::equal(steps.begin(), steps.begin() + 2, h.platform->moves.begin()));
  EXPECT_TRUE(h.platform->set_positions.empty());

  const auto attempts = h.attempts();
  ASSERT_EQ(attempts.size(), 2u);
  EXPECT_EQ(attempts[0].outcome, MoveOutcome::blocked(BlockReason::MoveRefused));
  EXPECT_EQ(attempts[1].outcome, MoveOutcome::moved());
  const auto blocked_status =
      std::ranges::find_if(h.published, [&](const EngineStatus& s) { return s.last_move == attempts[0]; });
  ASSERT_NE(blocked_status, h.published.end());
  EXPECT_EQ(blocked_status->blocked, BlockReason::MoveRefused);
  EXPECT_EQ(h.published.back().blocked, std::nullopt);
}

TEST(EngineThread, SmallDriftAfterAMoveIsPutBackAndLargeOrTinyDriftIsLeftAlone) {
  struct Case {
    PointerPoint drift;
    bool corrected;
  };
  for (const Case c : {Case{{1, 0}, false}, Case{{-1, 1}, false}, Case{{2, 0}, true}, Case{{0, -40}, true},
                       Case{{40, 39}, true}, Case{{41, 0}, false}, Case{{-3, 41}, false}}) {
    EngineHarness h;
    h.platform->drift_at_end = c.drift;
    h.clock->at(seconds{1}, Cmd::MoveNow{});
    h.clock->disconnect_at(seconds{5});
    h.run();
    const std::vector<PointerPoint> expected =
        c.corrected ? std::vector<PointerPoint>{{500, 400}} : std::vector<PointerPoint>{};
    EXPECT_EQ(h.platform->set_positions, expected) << c.drift.x << "," << c.drift.y;
  }
}

TEST(EngineThread, BlockedPointerStillDrawsThePlanSoTheCountdownIsTheSame) {
  // The wait after a blocked move equals the wait after a real one: the plan's draws
  // come first either way.
  nanoseconds waits[2];
  for (int blocked = 0; blocked < 2; ++blocked) {
    EngineHarness h;
    if (blocked) h.platform->blocked = BlockReason::PointerUnavailable;
    h.clock->at(seconds{1}, Cmd::MoveNow{});
    h.clock->disconnect_at(seconds{5});
    h.run();
    const auto s = std::ranges::find_if(h.published, [](const EngineStatus& s) { return s.last_move.has_value(); });
    ASSERT_NE(s, h.published.end());
    waits[blocked] = *s->next_move_wait;
  }
  EXPECT_EQ(waits[0], waits[1]);
}

TEST(EngineThread, FirstStatusIsAlwaysPublishedAndQuietCyclesPublishNothing) {
  EngineHarness h;
  h.prefs.is_active = false;
  h.clock->at(seconds{5}, Cmd::SetIntervalMinutes{3});
  h.clock->at(seconds{6}, Cmd::PauseFor{seconds{1800}});
  h.clock->at(seconds{8}, Cmd::SetSchedule{std::nullopt});
  h.clock->disconnect_at(seconds{10});
  h.run();

  ASSERT_EQ(h.published.size(), 1u);
  EXPECT_EQ(h.published[0].mode, EngineMode::off());
}

TEST(EngineThread, LosingEverySenderEndsTheEngineExactlyLikeShutdown) {
  for (const bool by_command : {false, true}) {
    EngineHarness h;
    if (by_command) {
      h.clock->at(seconds{10}, Cmd::Shutdown{});
    } else {
      h.clock->disconnect_at(seconds{10});
    }
    h.run();
    EXPECT_EQ(h.platform->awake_calls, (std::vector<AwakeCall>{{seconds{0}, true}, {seconds{10}, false}}));
    EXPECT_EQ(h.platform->releases_on_destruction, 0);
    ASSERT_EQ(h.published.size(), 2u);
    EXPECT_FALSE(h.published.back().keep_awake_granted);
    EXPECT_FALSE(h.published.back().next_move);
  }
}

// The run starts on Monday at 12:00 local; active hours Monday 12:02 to 12:12, so the
// engine starts outside them, runs from 120 s, pauses from 200 s to 260 s and stops
// running at 720 s. Every keep-awake request is refused.
TEST(EngineThread, LongRunThroughWaitsAPauseABoundaryAndARefusedKeepAwake) {
  EngineHarness h;
  h.prefs.each_minutes_moving = 1;
  h.prefs.schedule = Schedule{true, {true, false, false, false, false, false, false}, 722, 732};
  h.platform->grant_awake = false;
  h.clock->at(seconds{200}, Cmd::PauseFor{seconds{60}});
  h.clock->disconnect_at(seconds{800});
  h.run();

  // Requests: at the boundary, then every 60 s while refused (a move in progress may
  // delay one by its length), released for the pause, asked again at its end.
  const auto& calls = h.platform->awake_calls;
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls.front(), (AwakeCall{seconds{120}, true}));
  std::vector<nanoseconds> releases;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (!calls[i].on) {
      releases.push_back(calls[i].at);
      continue;
    }
    if (i > 0 && calls[i - 1].on) {
      EXPECT_GE(calls[i].at - calls[i - 1].at, seconds{60}) << i;
      EXPECT_LE(calls[i].at - calls[i - 1].at, milliseconds{61'500}) << i;
    }
  }
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0], seconds{200});
  EXPECT_GE(releases[1], seconds{720});
  EXPECT_LT(releases[1], milliseconds{721'500});
  const auto resumed = std::ranges::find(calls, AwakeCall{seconds{260}, true});
  EXPECT_NE(resumed, calls.end());
  const size_t asked_while_running =
      static_cast<size_t>(std::ranges::count_if(calls, [](const AwakeCall& c) { return c.on; }));
  EXPECT_EQ(asked_while_running, 2u + 8u);  // 120, 180 | 260, 320, … 680

  // Moves only while running, each one a 33–60 s wait after the previous attempt or
  // after the engine began to run.
  const auto attempts = h.attempts();
  ASSERT_GE(attempts.size(), 8u);
  nanoseconds previous_end = seconds{120};
  for (const LastMove& m : attempts) {
    const nanoseconds at = h.clock->since_start(m.at);
    EXPECT_EQ(m.outcome, MoveOutcome::moved());
    const bool in_first_run = at > seconds{120} && at < seconds{200} + seconds{2};
    const bool in_second_run = at > seconds{260} && at < seconds{720} + seconds{2};
    EXPECT_TRUE(in_first_run || in_second_run) << at.count();
    if (at > seconds{260} && previous_end < seconds{260}) previous_end = seconds{260};
    EXPECT_GE(at - previous_end, seconds{33}) << at.count();
    EXPECT_LE(at - previous_end, seconds{60} + seconds{2}) << at.count();
    previous_end = at;
  }
  EXPECT_EQ(h.platform->pointer, (PointerPoint{500, 400}));

  std::vector<EngineMode::Kind> modes;
  for (const EngineStatus& s : h.published) {
    if (modes.empty() || modes.back() != s.mode.kind) modes.push_back(s.mode.kind);
    EXPECT_FALSE(s.keep_awake_granted);
  }
  using K = EngineMode::Kind;
  EXPECT_EQ(modes, (std::vector<K>{K::OutsideHours, K::Running, K::Paused, K::Running, K::OutsideHours}));
  for (size_t i = 1; i < h.published.size(); ++i) EXPECT_NE(h.published[i], h.published[i - 1]) << i;
}

TEST(EngineThread, APauseEndsByTheWallClockWhileTheMonotonicClockStoodStill) {
  EngineHarness h;
  h.clock->at(seconds{10}, Cmd::PauseFor{seconds{3600}});
  // The machine sleeps through the pause's end: two hours pass on the wall clock only.
  h.clock->wall_jump_at(seconds{20}, hours{2});
  h.clock->disconnect_at(seconds{200});
  h.run();

  // The pause is watched by the wall clock once a minute: it ends at the first watch
  // after the wake-up, an hour before the monotonic clock would end it.
  const auto is = [](EngineMode::Kind kind) { return [kind](const EngineStatus& s) { return s.mode.kind == kind; }; };
  const auto paused = std::ranges::find_if(h.published, is(EngineMode::Kind::Paused));
  const auto resumed = std::find_if(paused, h.published.end(), is(EngineMode::Kind::Running));
  ASSERT_NE(resumed, h.published.end());
  EXPECT_EQ(*resumed->next_move - *resumed->next_move_wait, h.clock->start().instant + seconds{70});
  const auto after_pause = std::ranges::find(h.platform->awake_calls, AwakeCall{seconds{70}, true});
  EXPECT_NE(after_pause, h.platform->awake_calls.end());
}

TEST(EngineThread, SettingsGoThroughTheStore) {
  EngineHarness h;
  const Schedule workdays{true, {true, true, true, true, true, false, false}, 480, 1020};
  h.clock->at(seconds{1}, Cmd::SetActive{false});
  h.clock->at(seconds{2}, Cmd::SetIntervalMinutes{9});
  h.clock->at(seconds{3}, Cmd::SetSchedule{workdays});
  h.clock->disconnect_at(seconds{4});
  auto& logger = test::RecordingLogger::instance();
  logger.clear();
  h.run();
  const Preferences saved = h.store->snapshot();
  EXPECT_FALSE(saved.is_active);
  EXPECT_EQ(saved.each_minutes_moving, 4);
  EXPECT_EQ(saved.schedule, workdays);
  EXPECT_TRUE(logger.lines().empty());
}

TEST(EngineThread, SettingsThatCannotBeSavedOnlyWarnAndTheEngineKeepsThem) {
  EngineHarness h;
  h.clock->at(seconds{1}, Cmd::SetActive{false});
  h.clock->disconnect_at(seconds{2});
  auto& logger = test::RecordingLogger::instance();
  logger.clear();
  auto store = std::make_shared<PrefsStore>(std::filesystem::path{"/nonexistent-folder/preferences.json"},
                                            Preferences{}, false);
  h.run(store);

  EXPECT_EQ(logger.lines(), std::vector<std::string>{"WARN [Lullwick::engine] preferences not saved: " +
                                                      std::string(kUntouchedText)});
  EXPECT_FALSE(store->snapshot().is_active);
  EXPECT_EQ(h.published.back().mode, EngineMode::off());
}

}  // namespace
}  // namespace lwk
