#include "engine/engine_thread.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <utility>

#include "app/app_inbox.h"
#include "engine/move_plan.h"
#include "log/log.h"
#include "log/panic_hook.h"
#include "platform/overloaded.h"
#include "platform/panic.h"
#include "prefs/prefs_store.h"

namespace lwk {

using namespace std::chrono;

namespace {

struct ActionRunner {
  EngineState& state;
  EngineBackends& backends;
  PrefsStore& prefs;
  SplitMix64& generator;
  EngineClock& clock;
  std::deque<EngineAction> queue;

  void run() {
    while (!queue.empty()) {
      const EngineAction action = std::move(queue.front());
      queue.pop_front();
      std::visit(Overloaded{
                     [&](const EngineAction::KeepAwake& a) { keep_awake(a.on); },
                     [&](const EngineAction::SaveSettings& a) { save_settings(a); },
                     [&](const EngineAction::Move& a) { move(a.scheduled); },
                 },
                 action.value);
    }
  }

  void keep_awake(bool on) {
    const bool granted = backends.awake->set_awake(on);
    state.keep_awake_granted = granted;
    state.keep_awake_refused = !granted && state.keep_awake_requested;
  }

  void save_settings(const EngineAction::SaveSettings& a) {
    const auto saved = prefs.update([&](Preferences& p) {
      p.is_active = a.active;
      p.each_minutes_moving = a.interval_minutes;
      p.schedule = a.schedule;
    });
    if (!saved) log::warn(kEngineTarget, "preferences not saved: {}", saved.error().text);
  }

  // Steps until one is refused; steps of (0, 0) only wait.
  std::optional<BlockReason> walk(const std::vector<PointerStep>& path) {
    for (const PointerStep& step : path) {
      if (step.dx != 0 || step.dy != 0) {
        if (const auto refused = backends.pointer->move_by(step.dx, step.dy)) return refused;
      }
      clock.sleep(step.delay);
    }
    return std::nullopt;
  }

  MoveOutcome perform_move(bool scheduled) {
    if (scheduled) {
      const auto idle = backends.idle->idle_time();
      if (idle && *idle < kUserActiveThreshold) return MoveOutcome::user_active();
    }
    // Drawn even when the move is then blocked, so the draws do not depend on the block.
    const MovePlan plan = draw_move_plan(generator);
    if (const auto reason = backends.pointer->blocked_reason()) return MoveOutcome::blocked(*reason);

    const auto start = backends.pointer->position();
    if (const auto refused = walk(plan.out_path)) return MoveOutcome::blocked(*refused);
    clock.sleep(plan.pause);
    if (const auto refused = walk(plan.back_path)) return MoveOutcome::blocked(*refused);
    const auto end = backends.pointer->position();

    if (start && end) {
      const int64_t drift = std::max(std::abs(int64_t{end->x} - start->x), std::abs(int64_t{end->y} - start->y));
      if (drift >= kMinDriftCorrected && drift <= kMaxDriftCorrected) backends.pointer->set_position(start->x, start->y);
    }
    return MoveOutcome::moved();
  }

  void move(bool scheduled) {
    const MoveOutcome outcome = perform_move(scheduled);
    const EngineNow now = clock.now();
    state.last_outcome = outcome;
    state.last_move_wall = now.wall;
    if (outcome.kind == MoveOutcome::Kind::Moved) state.blocked.reset();
    if (outcome.kind == MoveOutcome::Kind::Blocked) state.blocked = outcome.reason;
    if (state.shut_down) return;

    // Every attempt, moved or not, starts a fresh countdown from its own end.
    state.evaluate_schedule(now);
    if (state.running()) {
      state.next_move_wait = random_wait(state.interval_minutes, generator);
      state.next_move = now.instant + state.next_move_wait;
    }
    EngineActions more;
    state.refresh_timers(now.instant, generator, more);
    queue.insert(queue.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
};

std::optional<steady_clock::time_point> earliest_deadline(const EngineState& state) {
  std::optional<steady_clock::time_point> deadline;
  const auto consider = [&](const std::optional<steady_clock::time_point>& t) {
    if (t && (!deadline || *t < *deadline)) deadline = t;
  };
  consider(state.next_move);
  consider(state.pause_until);
  consider(state.wake_at);
  // A granted request needs no repeating; its retry instant only matters once refused.
  if (state.keep_awake_refused) consider(state.keep_awake_retry_at);
  return deadline;
}

// The timers' side of a handling whose deadline passed.
EngineActions on_deadline(EngineState& state, const EngineNow& now, SplitMix64& generator) {
  EngineActions actions;
  if (state.shut_down) return actions;
  // The monotonic clock may stand still while the machine sleeps; the wall clock does not.
  if (state.pause_until && (now.instant >= *state.pause_until || now.wall.ticks >= state.pause_until_wall.ticks)) {
    state.pause_until.reset();
  }
  state.evaluate_schedule(now);
  if (state.running() && state.next_move && now.instant >= *state.next_move) {
    state.next_move.reset();
    actions.push_back(EngineAction::Move{true});
  } else {
    state.refresh_timers(now.instant, generator, actions);
  }
  return actions;
}

void run_loop(Receiver<EngineCommand>& commands, PrefsStore& prefs, AppInbox& inbox, EngineEnvironment& environment) {
  EngineBackends backends = environment.make_backends();
  EngineClock& clock = *environment.clock;
  EngineState state = EngineState::from_preferences(prefs.snapshot());
  SplitMix64 generator{environment.seed()};

  EngineNow now = clock.now();
  state.evaluate_schedule(now);
  EngineActions actions;
  state.refresh_timers(now.instant, generator, actions);
  run_engine_actions(std::move(actions), state, backends, prefs, generator, clock);

  EngineStatus published = state.status();
  inbox.publish_status(published);

  while (!state.shut_down) {
    auto received = clock.wait(commands, earliest_deadline(state));
    now = clock.now();
    if (received) {
      actions = state.apply_command(*received, now, generator);
    } else if (received.error() == RecvError::Disconnected) {
      actions = state.apply_command(EngineCommand::Shutdown{}, now, generator);
    } else {
      actions = on_deadline(state, now, generator);
    }
    run_engine_actions(std::move(actions), state, backends, prefs, generator, clock);

    EngineStatus status = state.status();
    if (status != published) {
      inbox.publish_status(status);
      published = std::move(status);
    }
  }
}

}  // namespace

void run_engine_actions(EngineActions actions, EngineState& state, EngineBackends& backends, PrefsStore& prefs,
                        SplitMix64& generator, EngineClock& clock) {
  ActionRunner runner{state, backends, prefs, generator, clock,
                      std::deque<EngineAction>(std::make_move_iterator(actions.begin()),
                                               std::make_move_iterator(actions.end()))};
  runner.run();
}

void engine_thread_main(Receiver<EngineCommand> commands, Sender<EngineDone> done, std::shared_ptr<PrefsStore> prefs,
                        std::shared_ptr<AppInbox> inbox, EngineEnvironment environment) {
  bool panicked = false;
  try {
    run_loop(commands, *prefs, *inbox, environment);
  } catch (...) {
    write_caught_panic();
    panicked = true;
  }
  // Receiver first, then the done sender: once the App sees the done channel
  // disconnected, no command can reach this engine any more.
  { const auto dropped = std::move(commands); }
  { const auto dropped = std::move(done); }
  if (panicked) {
    log::error(kEngineTarget, "the engine thread panicked; the App is told");
    inbox->push_event(AppEvent::EngineStopped{});
  }
}

}  // namespace lwk
