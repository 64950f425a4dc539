/*
 * Drives EngineState directly as a state machine, with no thread. Each test builds a state from
 * Preferences and brings it up through the fixture's start(). It then feeds commands through
 * apply_command and checks the returned EngineActions alongside the state's fields and status().
 * Timers advance only through explicit evaluate_schedule and refresh_timers calls on hand-built
 * EngineNow readings. The platform's answer to KeepAwake is faked by writing the granted and
 * refused flags directly.
 */
#include "engine/engine_state.h"

#include <gtest/gtest.h>

#include "engine_test_clock.h"

namespace lwk {
namespace {

using namespace std::chrono;
using test::advanced;
using test::test_now;
using Cmd = EngineCommand;
using Act = EngineAction;

class EngineStateTest : public ::testing::Test {
 protected:
  EngineStateTest() { state = EngineState::from_preferences(Preferences{}); }

  // Brings the state up the way the engine thread does at start.
  EngineActions start() {
    EngineActions actions;
    // The schedule is evaluated before the timers are refreshed, in the engine thread's start
    // order; only refresh_timers contributes actions here.
    state.evaluate_schedule(now);
    state.refresh_timers(now.instant, gen, actions);
    return actions;
  }

  // Every command uses the fixture's current now and the shared generator, so advancing now
  // between calls moves where a redrawn wait starts.
  EngineActions apply(const EngineCommand& c) { return state.apply_command(c, now, gen); }

  // The engine thread's result of carrying out a KeepAwake.
  void system_answers(bool granted) {
    state.keep_awake_granted = granted;
    // Refused is set only while a request is held, so a false answer with no request counts as
    // neither granted nor refused.
    state.keep_awake_refused = !granted && state.keep_awake_requested;
  }

  EngineState state;
  EngineNow now = test_now();
  // A fixed seed makes every draw in a test repeat from run to run.
  SplitMix64 gen{1};
};

TEST_F(EngineStateTest, StartStateClampsTheIntervalFromThePreferences) {
  struct Case {
    uint8_t stored, used;
  };
  // Zero falls back to 3 rather than rising to the minimum of 1, and anything above 4, up to 255,
  // is capped at 4.
  for (const Case c : {Case{0, 3}, Case{1, 1}, Case{4, 4}, Case{9, 4}, Case{255, 4}}) {
    Preferences prefs;
    prefs.each_minutes_moving = c.stored;
    EXPECT_EQ(EngineState::from_preferences(prefs).interval_minutes, c.used) << int{c.stored};
  }
}

TEST_F(EngineStateTest, RunningStartDrawsAMoveAndAsksToStayAwake) {
  EXPECT_EQ(start(), (EngineActions{Act::KeepAwake{true}}));
  ASSERT_TRUE(state.next_move);
  EXPECT_EQ(*state.next_move, now.instant + state.next_move_wait);
  // The wait window is 33 to 60 seconds per interval minute; for the default 3 that is 99 s to 180
  // s.
  EXPECT_GE(state.next_move_wait, seconds{99});
  EXPECT_LE(state.next_move_wait, seconds{180});
  EXPECT_EQ(state.keep_awake_retry_at, now.instant + seconds{60});
  EXPECT_EQ(state.status().mode, EngineMode::running());
}

TEST_F(EngineStateTest, IntervalIsClampedAndOnlyAChangeSavesAndRedrawsTheMove) {
  start();
  struct Case {
    uint8_t sent, stored;
    bool saves;
  };
  // The cases run in sequence on one state: 0 first becomes 3, equal to the default, so nothing
  // saves; after 1 is stored, the same 0 gives 3 again and now saves.
  for (const Case c : {Case{0, 3, false}, Case{9, 4, true}, Case{4, 4, false}, Case{1, 1, true}, Case{0, 3, true}}) {
    const auto before_move = state.next_move;
    // Moving now on each case shows that a redraw starts from the command's own moment.
    now = advanced(now, seconds{5});
    const EngineActions actions = apply(Cmd::SetIntervalMinutes{c.sent});
    EXPECT_EQ(state.interval_minutes, c.stored) << int{c.sent};
    if (c.saves) {
      // The schedule slot is empty because only the interval changed; the last field is the active
      // flag.
      EXPECT_EQ(actions, (EngineActions{Act::SaveSettings{std::nullopt, c.stored, true}}));
      // Re-drawn from now with the new interval.
      EXPECT_EQ(*state.next_move, now.instant + state.next_move_wait);
      EXPECT_GE(state.next_move_wait, seconds{33 * c.stored});
      EXPECT_LE(state.next_move_wait, seconds{60 * c.stored});
    } else {
      EXPECT_TRUE(actions.empty());
      EXPECT_EQ(state.next_move, before_move);
    }
  }
}

TEST_F(EngineStateTest, IntervalChangeWhilePausedOrOffOnlyStoresIt) {
  start();
  apply(Cmd::PauseFor{seconds{1800}});
  EXPECT_EQ(apply(Cmd::SetIntervalMinutes{1}), (EngineActions{Act::SaveSettings{std::nullopt, 1, true}}));
  EXPECT_FALSE(state.next_move);
  apply(Cmd::SetActive{false});
  // The saved active flag follows the state: true while paused, false once switched off.
  EXPECT_EQ(apply(Cmd::SetIntervalMinutes{2}), (EngineActions{Act::SaveSettings{std::nullopt, 2, false}}));
  EXPECT_FALSE(state.next_move);
}

TEST_F(EngineStateTest, PauseDropsTheMoveAndReleasesKeepAwakeInTheSameCycle) {
  start();
  // A pause is not saved; it only releases keep-awake.
  EXPECT_EQ(apply(Cmd::PauseFor{seconds{1800}}), (EngineActions{Act::KeepAwake{false}}));
  EXPECT_FALSE(state.next_move);
  EXPECT_FALSE(state.keep_awake_retry_at);
  const EngineStatus s = state.status();
  // The paused mode carries the wall-clock end: the start ticks plus 1800 × kTicksPerSecond.
  EXPECT_EQ(s.mode, EngineMode::paused(WallTicks{now.wall.ticks + 1800 * kTicksPerSecond}));
  EXPECT_EQ(s.pause_length, seconds{1800});
  EXPECT_FALSE(s.next_move_wait);
  EXPECT_EQ(state.pause_until, now.instant + seconds{1800});
}

TEST_F(EngineStateTest, PauseWhileOffChangesNothing) {
  // Switched off before start, so start neither draws a move nor asks to stay awake.
  state.active = false;
  start();
  const EngineStatus before = state.status();
  EXPECT_TRUE(apply(Cmd::PauseFor{seconds{3600}}).empty());
  EXPECT_FALSE(state.pause_until);
  EXPECT_EQ(state.status(), before);
}

TEST_F(EngineStateTest, PauseWhoseEndCannotBeRepresentedIsRejectedWithoutChange) {
  start();
  const auto next_move = state.next_move;
  const auto retry = state.keep_awake_retry_at;
  const EngineStatus before = state.status();
  EngineNow near_wall_limit = now;
  near_wall_limit.wall.ticks = std::numeric_limits<int64_t>::max() - 10;
  struct Case {
    EngineNow at;
    nanoseconds length;
  };
  // Each length is either negative or cannot be added to now's instant or wall ticks without
  // leaving their range; none may leave a partial change.
  for (const Case& c : {Case{now, nanoseconds::max()}, Case{now, nanoseconds::max() - hours{999}}, Case{now, seconds{-1}},
                        Case{near_wall_limit, seconds{1}}}) {
    EXPECT_TRUE(state.apply_command(Cmd::PauseFor{c.length}, c.at, gen).empty());
    EXPECT_FALSE(state.pause_until);
    EXPECT_EQ(state.next_move, next_move);
    EXPECT_EQ(state.keep_awake_retry_at, retry);
    EXPECT_EQ(state.status(), before);
  }
}

TEST_F(EngineStateTest, ResumeSavesOnlyWhenItSwitchesActiveOn) {
  start();
  // Already running and active, so a resume has nothing to do.
  EXPECT_TRUE(apply(Cmd::Resume{}).empty());

  apply(Cmd::SetActive{false});
  // The save comes before the keep-awake request in the returned order.
  EXPECT_EQ(apply(Cmd::Resume{}), (EngineActions{Act::SaveSettings{std::nullopt, 3, true}, Act::KeepAwake{true}}));
  EXPECT_EQ(state.status().mode, EngineMode::running());
  EXPECT_TRUE(state.next_move);
}

TEST_F(EngineStateTest, SetActiveWhilePausedEndsThePauseWithoutSaving) {
  start();
  apply(Cmd::PauseFor{seconds{1800}});
  // Active was never cleared by the pause, so ending it this way saves nothing.
  EXPECT_EQ(apply(Cmd::SetActive{true}), (EngineActions{Act::KeepAwake{true}}));
  EXPECT_FALSE(state.pause_until);
  EXPECT_EQ(state.status().mode, EngineMode::running());
  EXPECT_FALSE(state.status().pause_length);
}

TEST_F(EngineStateTest, SwitchingOffClearsThePauseSavesAndReleases) {
  start();
  apply(Cmd::PauseFor{seconds{1800}});
  // No KeepAwake{false} here, because the pause already released it.
  EXPECT_EQ(apply(Cmd::SetActive{false}), (EngineActions{Act::SaveSettings{std::nullopt, 3, false}}));
  EXPECT_FALSE(state.pause_until);
  EXPECT_EQ(state.status().mode, EngineMode::off());

  // From running, the release comes in the same cycle.
  apply(Cmd::SetActive{true});
  EXPECT_EQ(apply(Cmd::SetActive{false}),
            (EngineActions{Act::SaveSettings{std::nullopt, 3, false}, Act::KeepAwake{false}}));
}

TEST_F(EngineStateTest, ScheduleSavesOnlyWhenSomeFieldDiffers) {
  start();
  Schedule s{true, {true, true, true, true, true, false, false}, 480, 1020};
  // Default preferences hold no schedule, so sending none is no change.
  EXPECT_TRUE(apply(Cmd::SetSchedule{std::nullopt}).empty());
  EXPECT_EQ(apply(Cmd::SetSchedule{s}), (EngineActions{Act::SaveSettings{s, 3, true}}));
  EXPECT_TRUE(apply(Cmd::SetSchedule{s}).empty());
  // Flipping only the last day flag is enough to count as a difference.
  s.days[6] = true;
  EXPECT_EQ(apply(Cmd::SetSchedule{s}), (EngineActions{Act::SaveSettings{s, 3, true}}));
}

TEST_F(EngineStateTest, MoveNowAsksForAnUnscheduledMove) {
  start();
  // The false flag marks a move that was not drawn by the timer.
  EXPECT_EQ(apply(Cmd::MoveNow{}), (EngineActions{Act::Move{false}}));
}

TEST_F(EngineStateTest, ShutdownReleasesKeepAwakeOnceAndThenIgnoresEverything) {
  start();
  EXPECT_EQ(apply(Cmd::Shutdown{}), (EngineActions{Act::KeepAwake{false}}));
  EXPECT_TRUE(state.shut_down);
  EXPECT_FALSE(state.next_move);
  EXPECT_FALSE(state.wake_at);
  EXPECT_FALSE(state.keep_awake_retry_at);
  EXPECT_TRUE(apply(Cmd::Shutdown{}).empty());
  EXPECT_TRUE(apply(Cmd::SetActive{false}).empty());
  EXPECT_TRUE(apply(Cmd::MoveNow{}).empty());
  // The dropped SetActive{false} left active untouched.
  EXPECT_TRUE(state.active);

  // Nothing to release when no request was held.
  EngineState off = EngineState::from_preferences(Preferences{.is_active = false});
  // This state never asked to stay awake, so shutdown has nothing to release.
  EXPECT_TRUE(off.apply_command(Cmd::Shutdown{}, now, gen).empty());
}

TEST_F(EngineStateTest, RefusedKeepAwakeIsAskedAgainEverySixtySeconds) {
  start();
  system_answers(true);
  // Granted: the retry instant passes unused and stays where it was.
  now = advanced(now, seconds{61});
  EngineActions actions;
  state.refresh_timers(now.instant, gen, actions);
  EXPECT_TRUE(actions.empty());
  const auto retry = state.keep_awake_retry_at;
  ASSERT_TRUE(retry);
  // While granted, the retry instant is left in the past and is not moved forward.
  EXPECT_LT(*retry, now.instant);

  // A refusal makes the next refresh ask at once, then 60 s later.
  system_answers(false);
  // Actions are not cleared before this call, so the request shows that the refusal alone
  // triggered it.
  state.refresh_timers(now.instant, gen, actions);
  EXPECT_EQ(actions, (EngineActions{Act::KeepAwake{true}}));
  EXPECT_EQ(state.keep_awake_retry_at, now.instant + seconds{60});

  actions.clear();
  system_answers(false);
  // One second short of the retry instant, nothing is asked.
  state.refresh_timers(now.instant + seconds{59}, gen, actions);
  EXPECT_TRUE(actions.empty());
  state.refresh_timers(now.instant + seconds{60}, gen, actions);
  EXPECT_EQ(actions, (EngineActions{Act::KeepAwake{true}}));
  EXPECT_EQ(state.keep_awake_retry_at, now.instant + seconds{120});
}

TEST_F(EngineStateTest, PauseIsWatchedByTheWallClockBetweenOneAndSixtySeconds) {
  start();
  struct Case {
    seconds pause;
    seconds wall_elapsed;
    seconds wake_after;
  };
  // The wait is the wall-clock time left, capped at 60 s and never below 1 s: 600 s left gives 60,
  // 10 s left gives 10, and an ended pause gives 1.
  for (const Case c : {Case{seconds{600}, seconds{0}, seconds{60}}, Case{seconds{600}, seconds{590}, seconds{10}},
                       Case{seconds{600}, seconds{600}, seconds{1}}, Case{seconds{600}, seconds{4000}, seconds{1}}}) {
    apply(Cmd::PauseFor{c.pause});
    // The wall clock jumped (the machine slept) while the monotonic clock did not move.
    EngineNow later = now;
    later.wall.ticks += c.wall_elapsed.count() * kTicksPerSecond;
    state.evaluate_schedule(later);
    EXPECT_EQ(state.wake_at, later.instant + c.wake_after) << c.wall_elapsed.count();
    // Resuming clears the pause so that the next case starts from running.
    apply(Cmd::Resume{});
  }
}

TEST_F(EngineStateTest, PauseWakeOnlyEverBringsTheActiveHoursWakeForward) {
  const Schedule monday_nine_to_five{true, {true, false, false, false, false, false, false}, 540, 1020};
  struct Case {
    seconds local_time;
    seconds pause;
    seconds wake_after;
  };
  // The earlier of the two wins: the hours end 20 s away inside a 600 s pause, and a 5 s pause
  // ends before the hours start 180 s away.
  for (const Case c : {Case{hours{17} - seconds{20}, seconds{600}, seconds{20}},  // inside, 20 s before the end
                       Case{hours{9} - seconds{180}, seconds{5}, seconds{5}}}) {  // outside, 3 min before the start
    state = EngineState::from_preferences(Preferences{.schedule = monday_nine_to_five});
    // test_now is already a Monday, so only the time of day changes.
    now.local.second_of_day = static_cast<uint32_t>(c.local_time.count());
    start();
    apply(Cmd::PauseFor{c.pause});
    EXPECT_EQ(state.wake_at, now.instant + c.wake_after) << c.pause.count();
    // A pause outranks the active hours in the mode.
    EXPECT_EQ(state.status().mode.kind, EngineMode::Kind::Paused);
  }
}

TEST_F(EngineStateTest, StatusChangesWithEveryMoveAttemptButNotWithoutChange) {
  start();
  const EngineStatus first = state.status();
  EXPECT_EQ(state.status(), first);

  state.last_outcome = MoveOutcome::moved();
  state.last_move_wall = now.wall;
  const EngineStatus moved = state.status();
  EXPECT_NE(moved, first);
  // Even a single-tick change in the move's wall stamp changes the status.
  state.last_move_wall.ticks += 1;
  EXPECT_NE(state.status(), moved);

  // Blocked outcomes compare their reasons; other outcomes carry none.
  EXPECT_NE(MoveOutcome::blocked(BlockReason::MoveRefused), MoveOutcome::blocked(BlockReason::PointerUnavailable));
  // Equality ignores the reason unless the kind is Blocked, and ignores the wall end unless the
  // mode is Paused.
  EXPECT_EQ((MoveOutcome{MoveOutcome::Kind::Moved, BlockReason::PointerUnavailable}), MoveOutcome::moved());
  EXPECT_NE(EngineMode::paused(WallTicks{1}), EngineMode::paused(WallTicks{2}));
  EXPECT_EQ((EngineMode{EngineMode::Kind::Off, WallTicks{5}}), EngineMode::off());
}

}  // namespace
}  // namespace lwk
