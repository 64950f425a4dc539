/*
 * Tests the active-hours schedule as EngineState evaluates it. It checks whether local time lies
 * in a window of start and end minutes on selected weekdays, the next boundary where that changes,
 * and how soon the engine wakes to look again. Further tests show that a state that is off keeps
 * its hours current without a wake-up, and that crossing a boundary toggles keep-awake and the
 * move timer. Helper tests cover one day's window and the boundary candidates listed for each day.
 */
#include "engine/active_hours.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine_test_clock.h"

namespace lwk {
namespace {

using namespace std::chrono;

// Index 0 stands for Monday, as the Monday-only cases on kMonday show.
constexpr std::array<bool, 7> kMondayOnly{true, false, false, false, false, false, false};
constexpr std::array<bool, 7> kEveryDay{true, true, true, true, true, true, true};
constexpr std::array<bool, 7> kNoDay{};

// 2026-03-09 is a Monday.
LocalDateTime at(year_month_day date, int h, int m, int s, uint32_t nanos = 0) {
  // The time of day is kept as seconds since midnight plus nanoseconds. For example, 16:59:40
  // becomes 61180.
  return LocalDateTime{date, static_cast<uint32_t>(h * 3600 + m * 60 + s), nanos};
}
constexpr year_month_day kMonday = 2026y / March / 9;
constexpr year_month_day kTuesday = 2026y / March / 10;

// Schedule start and end are minutes of the day. For example, 540 is 9:00, 1020 is 17:00, 1320 is
// 22:00 and 360 is 6:00.
struct ScheduleCase {
  const char* name;
  Schedule schedule;
  LocalDateTime now;
  bool inside;
  std::optional<LocalDateTime> boundary;
  seconds wake_after;
};

TEST(ActiveHours, EngineJudgesTheWindowFindsTheNextChangeAndWakesInTime) {
  // The wake-up is at most 60 s away and shorter when a boundary is nearer: 20 s for one 20 s
  // ahead, 60 s for one 3 min ahead. At 8:59:59.5 it is 1 s, not half a second. A start of 1500 is
  // taken as 60, so 1:00. Equal start and end, or no selected day, give no boundary.
  const ScheduleCase cases[] = {
      {"24-hour windows every day", {true, kEveryDay, 540, 540}, at(kMonday, 3, 0, 0), true, std::nullopt, seconds{60}},
      {"end is excluded", {true, kMondayOnly, 540, 1020}, at(kMonday, 17, 0, 0), false, at(2026y / March / 16, 9, 0, 0),
       seconds{60}},
      {"last second of the window", {true, kMondayOnly, 540, 1020}, at(kMonday, 16, 59, 59), true, at(kMonday, 17, 0, 0),
       seconds{1}},
      {"window across midnight, next morning", {true, kMondayOnly, 1320, 360}, at(kTuesday, 5, 59, 59), true,
       at(kTuesday, 6, 0, 0), seconds{1}},
      {"window across midnight, evening", {true, kMondayOnly, 1320, 360}, at(kMonday, 21, 0, 0), false,
       at(kMonday, 22, 0, 0), seconds{60}},
      {"whole seconds only", {true, kMondayOnly, 540, 1020}, at(kMonday, 8, 59, 59, 500'000'000), false,
       at(kMonday, 9, 0, 0), seconds{1}},
      {"start taken modulo a day", {true, kMondayOnly, 1500, 1440}, at(kMonday, 0, 59, 59), false, at(kMonday, 1, 0, 0),
       seconds{1}},
      {"end of 1440 is midnight", {true, kMondayOnly, 1500, 1440}, at(kMonday, 1, 0, 0), true, at(kTuesday, 0, 0, 0),
       seconds{60}},
      {"no day selected", {true, kNoDay, 540, 1020}, at(kMonday, 10, 0, 0), false, std::nullopt, seconds{60}},
      {"boundary 20 s ahead", {true, kMondayOnly, 540, 1020}, at(kMonday, 16, 59, 40), true, at(kMonday, 17, 0, 0),
       seconds{20}},
      {"boundary 3 min ahead", {true, kMondayOnly, 540, 1020}, at(kMonday, 16, 57, 0), true, at(kMonday, 17, 0, 0),
       seconds{60}},
  };
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh state built only from that case's schedule.
    EngineState state = EngineState::from_preferences(Preferences{.schedule = c.schedule});
    EngineNow now = test::test_now();
    // Only the local time is set, while wake_at is measured from the test instant.
    now.local = c.now;
    state.evaluate_schedule(now);
    EXPECT_EQ(state.outside_hours, !c.inside);
    EXPECT_EQ(state.next_boundary, c.boundary);
    EXPECT_EQ(state.wake_at, now.instant + c.wake_after);
    EXPECT_EQ(state.status().mode, c.inside ? EngineMode::running() : EngineMode::outside_hours());
  }
}

TEST(ActiveHours, WhileOffNoWakeUpIsSetButTheHoursAreKeptCurrent) {
  // With is_active false the mode is off, yet outside_hours still follows the schedule.
  EngineState state = EngineState::from_preferences(
      Preferences{.is_active = false, .schedule = Schedule{true, kMondayOnly, 540, 1020}});
  EngineNow now = test::test_now();
  now.local = at(kMonday, 20, 0, 0);
  state.evaluate_schedule(now);
  EXPECT_TRUE(state.outside_hours);
  EXPECT_FALSE(state.wake_at);
  EXPECT_EQ(state.status().mode, EngineMode::off());
}

TEST(ActiveHours, CrossingABoundaryStartsAndStopsTheEngine) {
  EngineState state = EngineState::from_preferences(Preferences{.schedule = Schedule{true, kMondayOnly, 540, 1020}});
  SplitMix64 gen{3};
  EngineNow now = test::test_now();
  // Half a second before the start, the engine is outside its hours, so no action is taken and no
  // move is scheduled.
  now.local = at(kMonday, 8, 59, 59, 500'000'000);
  EngineActions actions;
  state.evaluate_schedule(now);
  state.refresh_timers(now.instant, gen, actions);
  EXPECT_TRUE(actions.empty());
  EXPECT_FALSE(state.next_move);

  // One second later, at 9:00:00.5, the window has begun. Keep-awake is switched on and a move is
  // scheduled.
  now = test::advanced(now, seconds{1});
  state.evaluate_schedule(now);
  state.refresh_timers(now.instant, gen, actions);
  EXPECT_EQ(actions, (EngineActions{EngineAction::KeepAwake{true}}));
  EXPECT_TRUE(state.next_move);
  EXPECT_EQ(state.next_boundary, at(kMonday, 17, 0, 0));

  actions.clear();
  // Only the local clock moves to the end of the window, which shows the schedule alone drives the
  // stop.
  now.local = at(kMonday, 17, 0, 0);
  state.evaluate_schedule(now);
  state.refresh_timers(now.instant, gen, actions);
  EXPECT_EQ(actions, (EngineActions{EngineAction::KeepAwake{false}}));
  EXPECT_FALSE(state.next_move);

  // Switching the hours off clears them at once.
  actions = state.apply_command(EngineCommand::SetSchedule{std::nullopt}, now, gen);
  EXPECT_FALSE(state.outside_hours);
  EXPECT_FALSE(state.next_boundary);
  EXPECT_FALSE(state.wake_at);
  EXPECT_EQ(actions.back(), EngineAction{EngineAction::KeepAwake{true}});
}

TEST(ActiveHours, WindowOfYesterdayReachesPastMidnightOnly) {
  const Schedule night{true, kMondayOnly, 1320, 360};
  // Offset 1 tests the previous day's window. Monday's 22:00–06:00 window covers Tuesday 1:00 only
  // through that offset.
  EXPECT_TRUE(schedule_window_contains(at(kTuesday, 1, 0, 0), night, 1));
  EXPECT_FALSE(schedule_window_contains(at(kTuesday, 1, 0, 0), night, 0));
  // The end at 6:00 is excluded, and one nanosecond before 22:00 is still outside.
  EXPECT_FALSE(schedule_window_contains(at(kTuesday, 6, 0, 0), night, 1));
  EXPECT_TRUE(schedule_window_contains(at(kMonday, 22, 0, 0), night, 0));
  EXPECT_FALSE(schedule_window_contains(at(kMonday, 21, 59, 59, 999'999'999), night, 0));
  // A day offset that leaves the calendar is simply outside.
  EXPECT_FALSE(schedule_window_contains(at(year::min() / January / 1, 1, 0, 0), Schedule{true, kEveryDay, 0, 0}, 1));
}

TEST(ActiveHours, CandidatesAreStrictlyAfterNowStartFirst) {
  const Schedule s{true, kMondayOnly, 540, 1020};
  const LocalDateTime now = at(kMonday, 9, 0, 0);
  // At 9:00 exactly, Monday's start is not strictly after now, so only its end remains.
  EXPECT_EQ(schedule_boundary_candidate(s, kMonday, now, 0), (std::vector<LocalDateTime>{at(kMonday, 17, 0, 0)}));
  // Tuesday's window is listed although only Monday is selected.
  EXPECT_EQ(schedule_boundary_candidate(s, kMonday, now, 1),
            (std::vector<LocalDateTime>{at(kTuesday, 9, 0, 0), at(kTuesday, 17, 0, 0)}));
  // Every boundary of the day before lies before now, so offset -1 yields none.
  EXPECT_TRUE(schedule_boundary_candidate(s, kMonday, now, -1).empty());
  // Ten days of candidates, each day's own window whether selected or not.
  EXPECT_EQ(next_boundary_after(s, now).size(), 1u + 2u * 8u);
}

}  // namespace
}  // namespace lwk
