/*
 * Holds the engine's decisions as a step function. apply_command changes the state for one command
 * and returns actions for the thread to carry out: save settings, move, or keep awake. It then
 * re-evaluates the schedule and the timers. evaluate_schedule sets outside_hours, the next
 * schedule boundary and a wake time. refresh_timers arms or clears the next move and keeps the
 * keep-awake request, retrying it periodically while it is refused. Time enters only through the
 * EngineNow passed in, and randomness only through the generator.
 */
#include "engine/engine_state.h"

#include <algorithm>
#include <limits>

#include "engine/active_hours.h"
#include "engine/move_plan.h"
#include "platform/calendar.h"
#include "platform/overloaded.h"

namespace lwk {

using namespace std::chrono;

namespace {

// The thread re-evaluates at least once a minute and never sooner than one second ahead.
constexpr nanoseconds kMinWake = seconds{1};
constexpr nanoseconds kMaxWake = seconds{60};

// The monotonic and wall-clock ends of a pause, when both can be represented.
struct PauseEnd {
  steady_clock::time_point instant;
  WallTicks wall;
};

// Refuses a negative length, and any length whose end would overflow either clock. The wall clock
// counts 100 ns ticks, so a 30-minute pause (1.8e12 ns) adds 18,000,000,000 ticks.
std::optional<PauseEnd> pause_end(const EngineNow& now, nanoseconds length) {
  if (length < nanoseconds{0}) return std::nullopt;
  if (length > steady_clock::time_point::max() - now.instant) return std::nullopt;
  const int64_t ticks = length.count() / 100;
  if (ticks > std::numeric_limits<int64_t>::max() - now.wall.ticks) return std::nullopt;
  return PauseEnd{now.instant + length, WallTicks{now.wall.ticks + ticks}};
}

}  // namespace

uint8_t clamp_interval_minutes(uint8_t minutes) {
  // Keeps the interval within 1 to 4 minutes: 0 becomes 3 and 9 becomes 4.
  if (minutes == 0) return 3;
  return std::min<uint8_t>(minutes, 4);
}

EngineState EngineState::from_preferences(const Preferences& prefs) {
  EngineState state;
  state.active = prefs.is_active;
  state.interval_minutes = clamp_interval_minutes(prefs.each_minutes_moving);
  state.schedule = prefs.schedule;
  return state;
}

EngineActions EngineState::apply_command(const EngineCommand& command, const EngineNow& now, SplitMix64& generator) {
  EngineActions actions;
  // After Shutdown every command is ignored and yields no action.
  if (shut_down) return actions;
  // Each save records the whole current triple at the moment it is called, so it includes the
  // change just made.
  const auto save = [&] { actions.push_back(EngineAction::SaveSettings{schedule, interval_minutes, active}); };

  const bool handled_fully = std::visit(
      Overloaded{
          [&](const EngineCommand::SetActive& c) {
            // Any SetActive ends a pause, even one that repeats the current value.
            pause_until.reset();
            if (c.on != active) {
              active = c.on;
              save();
            }
            return false;
          },
          [&](const EngineCommand::SetIntervalMinutes& c) {
            const uint8_t minutes = clamp_interval_minutes(c.minutes);
            if (minutes != interval_minutes) {
              interval_minutes = minutes;
              // Only a move already pending gets a fresh random wait from now. When none is
              // pending, refresh_timers below arms one if the engine should run.
              if (next_move) {
                next_move_wait = random_wait(minutes, generator);
                next_move = now.instant + next_move_wait;
              }
              save();
            }
            return false;
          },
          [&](const EngineCommand::PauseFor& c) {
            // A pause is dropped while Active is off.
            if (!active) return false;
            const auto end = pause_end(now, c.length);
            // An end that cannot be represented returns without any state change or re-evaluation.
            if (!end) return true;
            pause_until = end->instant;
            pause_until_wall = end->wall;
            pause_length = c.length;
            return false;
          },
          [&](const EngineCommand::Resume&) {
            pause_until.reset();
            if (!active) {
              active = true;
              save();
            }
            return false;
          },
          [&](const EngineCommand::MoveNow&) {
            actions.push_back(EngineAction::Move{false});
            return false;
          },
          [&](const EngineCommand::SetSchedule& c) {
            if (c.schedule != schedule) {
              schedule = c.schedule;
              save();
            }
            return false;
          },
          [&](const EngineCommand::Shutdown&) {
            // Clears every timer and releases a held keep-awake request. Returning true skips the
            // refresh below, which would otherwise arm the timers again.
            shut_down = true;
            next_move.reset();
            wake_at.reset();
            keep_awake_retry_at.reset();
            if (keep_awake_requested) {
              keep_awake_requested = false;
              actions.push_back(EngineAction::KeepAwake{false});
            }
            return true;
          },
      },
      command.value);
  if (handled_fully) return actions;

  // The schedule is evaluated before the timers, which act on the state it leaves behind.
  evaluate_schedule(now);
  refresh_timers(now.instant, generator, actions);
  return actions;
}

void EngineState::refresh_timers(Instant now, SplitMix64& generator, EngineActions& actions) {
  const bool want = running();
  if (!want) {
    next_move.reset();
  } else if (!next_move) {
    next_move_wait = random_wait(interval_minutes, generator);
    next_move = now + next_move_wait;
  }

  // A refused request is sent again once its retry time has come. For example, refused at t, it
  // goes out again at t + kKeepAwakeRetry if the engine still runs then.
  const bool retry_due =
      want && keep_awake_requested && keep_awake_refused && keep_awake_retry_at && now >= *keep_awake_retry_at;
  // An action is emitted only on a change of the wanted state or a due retry, so repeated
  // refreshes send nothing new.
  if (keep_awake_requested != want || retry_due) {
    keep_awake_requested = want;
    actions.push_back(EngineAction::KeepAwake{want});
  }
  if (!want) {
    keep_awake_retry_at.reset();
  } else if (retry_due || !keep_awake_retry_at) {
    keep_awake_retry_at = now + kKeepAwakeRetry;
  }
}

void EngineState::evaluate_schedule(const EngineNow& now) {
  if (!schedule || !schedule->enabled) {
    outside_hours = false;
    next_boundary.reset();
    wake_at.reset();
  } else {
    const Schedule& s = *schedule;
    const bool inside_now = schedule_inside(now.local, s);
    outside_hours = !inside_now;
    next_boundary.reset();
    // With no day selected no window ever opens, so no boundary is searched for.
    if (std::ranges::any_of(s.days, [](bool d) { return d; })) {
      std::vector<LocalDateTime> candidates = next_boundary_after(s, now.local);
      // Candidates come grouped by day offset, not in time order.
      std::ranges::sort(candidates);
      // The first candidate at which being inside flips is the real boundary; edges that change
      // nothing are skipped. For weekdays 09:00–17:00 at Friday 18:00, Saturday's and Sunday's
      // edges keep the state outside, so Monday 09:00 is chosen.
      const auto change =
          std::ranges::find_if(candidates, [&](const LocalDateTime& c) { return schedule_inside(c, s) != inside_now; });
      if (change != candidates.end()) next_boundary = *change;
    }
    if (active && !shut_down) {
      nanoseconds wait = kMaxWake;
      if (next_boundary) {
        const nanoseconds diff = local_difference(*next_boundary, now.local);
        // A boundary already past keeps the one-minute wait. Otherwise the wait is the distance to
        // the boundary, held within 1 to 60 s: 10 minutes away gives 60 s, and 0.3 s away gives 1
        // s.
        if (diff >= nanoseconds{0}) wait = std::clamp(diff, kMinWake, kMaxWake);
      }
      wake_at = now.instant + wait;
    } else {
      wake_at.reset();
    }
  }

  if (pause_until) {
    // Watched by the wall clock too, since the monotonic clock may stand still while the
    // machine sleeps: at least once a minute and one second after the wall-clock end.
    // Unsigned, so that the difference of any two tick counts is exact.
    const uint64_t remaining_ticks = now.wall.ticks >= pause_until_wall.ticks
                                         ? 0
                                         : static_cast<uint64_t>(pause_until_wall.ticks) - static_cast<uint64_t>(now.wall.ticks);
    // A remainder of 600,000,000 ticks (60 s) or more is capped before converting, so multiplying
    // by 100 cannot overflow.
    const nanoseconds remaining = remaining_ticks >= static_cast<uint64_t>(kMaxWake.count() / 100)
                                      ? kMaxWake
                                      : nanoseconds{static_cast<int64_t>(remaining_ticks) * 100};
    const Instant pause_wake = now.instant + std::clamp(remaining, kMinWake, kMaxWake);
    // The earlier of the schedule's wake and the pause's wake wins.
    if (!wake_at || pause_wake < *wake_at) wake_at = pause_wake;
  }
}

EngineStatus EngineState::status() const {
  EngineStatus s;
  // Checked in order of precedence: off before paused before outside hours. So a pause taken
  // outside the active hours still shows as paused.
  if (!active) {
    s.mode = EngineMode::off();
  } else if (pause_until) {
    s.mode = EngineMode::paused(pause_until_wall);
  } else if (outside_hours) {
    s.mode = EngineMode::outside_hours();
  } else {
    s.mode = EngineMode::running();
  }
  s.next_move = next_move;
  // The wait and the pause length are reported only along with the timers they belong to, so
  // values left from an earlier move or pause stay hidden.
  if (next_move) s.next_move_wait = next_move_wait;
  if (pause_until) s.pause_length = pause_length;
  s.next_boundary = next_boundary;
  if (last_outcome) s.last_move = LastMove{*last_outcome, last_move_wall};
  s.schedule = schedule;
  s.interval_minutes = interval_minutes;
  s.blocked = blocked;
  s.keep_awake_granted = keep_awake_granted;
  s.platform_notice = platform_notice;
  return s;
}

}  // namespace lwk
