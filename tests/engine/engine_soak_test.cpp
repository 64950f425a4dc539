// A week of engine time in a few seconds: the engine thread's body runs on the test
// thread against a clock and backends driven by one seeded random generator, which
// sends every kind of command, plays a user, refuses moves and keep-awake requests,
// lets the machine sleep (the wall clock jumps, the monotonic clock stands) and sets
// the clock back. After every handling the rules of the engine are checked against
// what the test itself knows. A failure names the seed; LWK_SOAK_SEED repeats a run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include <fmt/format.h>

#include "app/app_inbox.h"
#include "engine/active_hours.h"
#include "engine/engine_thread.h"
#include "engine_test_clock.h"
#include "prefs/prefs_store.h"

namespace lwk {
namespace {

using namespace std::chrono;
using Instant = steady_clock::time_point;

constexpr nanoseconds kWeek = hours{24 * 7};
// The longest move (two paths of 16 steps of 30 ms and a pause of 120 ms): a deadline
// that falls due during a move is handled when the move is over.
constexpr nanoseconds kMoveSlack = milliseconds{1100};

uint64_t soak_seed() {
  if (const char* given = std::getenv("LWK_SOAK_SEED")) return std::strtoull(given, nullptr, 10);
  return std::random_device{}() * 0x100000001ull ^ std::random_device{}();
}

// What the test knows of the world, the engine's view of it aside, and the rules it
// checks. The engine learns all of it only through its clock, commands and backends.
class World {
 public:
  explicit World(uint64_t seed) : random_(seed) {}

  nanoseconds between(nanoseconds lo, nanoseconds hi) {
    return nanoseconds{std::uniform_int_distribution<int64_t>(lo.count(), hi.count())(random_)};
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  nanoseconds elapsed() const { return elapsed_; }
  EngineNow now() const {
    EngineNow now = test::advanced(start_, elapsed_ + wall_shift_);
    now.instant = start_.instant + elapsed_;
    return now;
  }
  Instant instant(nanoseconds at) const { return start_.instant + at; }

  // Both clocks move together up to `to` (engine time).
  void advance_to(nanoseconds to) {
    if (to <= elapsed_) return;
    const nanoseconds from = elapsed_;
    elapsed_ = to;
    if (pause_ && !pause_->due_at && (elapsed_ >= pause_->mono_end || now().wall.ticks >= pause_->wall_end.ticks)) {
      // When either end was reached on the way, to within the wall clock's 100 ns.
      const nanoseconds wall_left = nanoseconds{(pause_->wall_end.ticks - now().wall.ticks) * 100} + (to - from);
      pause_->due_at = std::clamp(std::min(pause_->mono_end, from + wall_left), from, to);
      pause_->due_by_jump = pause_->jump_unseen;
    }
  }

  // The machine slept (`by` > 0) or the clock was set back (`by` < 0): only the wall
  // clock moves.
  void jump_wall(nanoseconds by) {
    wall_shift_ += by;
    if (!pause_) return;
    pause_->jump_unseen = true;
    const bool due = elapsed_ >= pause_->mono_end || now().wall.ticks >= pause_->wall_end.ticks;
    if (due && !pause_->due_at) {
      pause_->due_at = elapsed_;
      pause_->due_by_jump = true;
    } else if (!due) {
      // Set back before the engine looked: by its clocks the pause goes on.
      pause_->due_at.reset();
      pause_->due_by_jump = false;
    }
  }

  void sent(const EngineCommand& command) {
    std::visit(
        [&]<typename C>(const C& c) {
          if constexpr (std::is_same_v<C, EngineCommand::SetActive>) {
            pause_.reset();
            active_ = c.on;
          } else if constexpr (std::is_same_v<C, EngineCommand::SetIntervalMinutes>) {
            interval_ = clamp_interval_minutes(c.minutes);
          } else if constexpr (std::is_same_v<C, EngineCommand::PauseFor>) {
            if (active_) {
              pause_ = Pause{elapsed_ + c.length, WallTicks{now().wall.ticks + c.length.count() / 100}};
              if (c.length == nanoseconds{0}) pause_->due_at = elapsed_;
            }
          } else if constexpr (std::is_same_v<C, EngineCommand::Resume>) {
            pause_.reset();
            active_ = true;
          } else if constexpr (std::is_same_v<C, EngineCommand::SetSchedule>) {
            schedule_ = c.schedule;
          }
        },
        command.value);
  }

  void user_input() { last_input_ = elapsed_; }
  std::optional<nanoseconds> idle() const { return elapsed_ - last_input_; }

  void begin_handling(bool timer, bool move_now) {
    handling_at_ = elapsed_;
    handling_is_timer_ = timer;
    handling_is_move_now_ = move_now;
    pointer_at_handling_ = pointer_;
    refused_in_handling_ = false;
  }

  std::optional<BlockReason> move_by(int32_t dx, int32_t dy) {
    if (handling_is_timer_) {
      ++timer_steps_;
      const EngineNow at = test::advanced(start_, handling_at_ + wall_shift_);
      check(active_, "a timer move while Off");
      check(!pause_ || pause_->due_at.has_value(), "a timer move during a pause");
      check(!schedule_ || !schedule_->enabled || schedule_inside(at.local, *schedule_),
            "a timer move outside the active hours");
      check(handling_at_ - last_input_ >= seconds{20}, "a timer move within 20 s of user input");
    } else {
      check(handling_is_move_now_, "a move in the handling of a command other than MoveNow");
    }
    if (chance(refuse_moves_)) {
      refused_in_handling_ = true;
      return BlockReason::MoveRefused;
    }
    pointer_.x += dx;
    pointer_.y += dy;
    return std::nullopt;
  }
  PointerPoint position() const { return pointer_; }
  void set_position(int32_t x, int32_t y) { pointer_ = {x, y}; }

  bool set_awake(bool on) {
    if (on && awake_on_ && !awake_held_) {
      const nanoseconds gap = elapsed_ - awake_asked_at_;
      check(gap >= seconds{60} && gap <= seconds{60} + kMoveSlack,
            fmt::format("a refused keep-awake request repeated after {} ms", duration_cast<milliseconds>(gap).count()));
    }
    awake_on_ = on;
    awake_held_ = on && grant_awake_;
    awake_asked_at_ = elapsed_;
    return awake_held_;
  }
  void guard_destroyed() {
    awake_held_ = false;
    awake_on_ = false;
  }
  void toggle_grant() { grant_awake_ = !grant_awake_; }
  void set_refusal(double p) { refuse_moves_ = p; }

  void published(const EngineStatus& status) {
    check(!last_status_ || status != *last_status_, "a status published without a change");
    last_status_ = status;
    const nanoseconds interval = minutes{status.interval_minutes};
    check(status.interval_minutes == interval_, "an interval other than the one set");
    check(status.next_move.has_value() == status.next_move_wait.has_value(), "a next move without its wait");
    if (status.next_move_wait) {
      check(*status.next_move_wait * 100 >= interval * 55 && *status.next_move_wait <= interval,
            "a wait outside 55-100 % of the interval");
    }
  }

  // After every handling, before the engine waits again until `deadline`.
  void handled(std::optional<Instant> deadline) {
    ASSERT_TRUE(last_status_) << "no first status";
    const EngineStatus& s = *last_status_;
    // The engine judged the hours last at the end of any move, which is now.
    const EngineNow at = now();
    const bool inside = !schedule_ || !schedule_->enabled || schedule_inside(at.local, *schedule_);
    using K = EngineMode::Kind;

    check((s.mode.kind == K::Off) == !active_, "Off while Active, or not Off while inactive");
    check(s.mode.kind != K::Paused || pause_.has_value(), "Paused without a pause");
    if (pause_ && pause_->due_at) {
      // Seen here still paused, or ended just now: either way no later than a second
      // after its end, or a minute after a sleep that carried the wall clock past it.
      const nanoseconds allowed = (pause_->due_by_jump ? seconds{60} : seconds{1}) + kMoveSlack;
      check(elapsed_ - *pause_->due_at <= allowed,
            fmt::format("a pause still on {} ms after its end", duration_cast<milliseconds>(elapsed_ - *pause_->due_at).count()));
    }
    if (s.mode.kind != K::Paused && pause_) {
      check(pause_->due_at.has_value(), "a pause that ended before either of its ends");
      ++pauses_ended_;
      pause_.reset();
    }
    if (pause_) pause_->jump_unseen = false;
    if (s.mode.kind == K::Running) check(inside, "Running outside the active hours");
    if (s.mode.kind == K::OutsideHours) check(!inside, "OutsideHours inside the active hours");

    const bool running = s.mode.kind == K::Running;
    check(awake_on_ == running, "keep-awake asked for exactly while running");
    check(s.keep_awake_granted == (running && awake_held_), "keep-awake shown other than the system holds it");

    if (!refused_in_handling_) check(pointer_ == pointer_at_handling_, "the pointer not back where it started");

    // The engine must look at the active hours at least once a minute, and wake no
    // later than a second after the inside-outside change that comes first.
    if (active_ && schedule_ && schedule_->enabled) {
      check(deadline && *deadline <= instant(elapsed_) + seconds{60}, "active hours left unwatched for a minute");
      if (deadline) {
        // Windows open and close on whole minutes of local time.
        const nanoseconds to_minute = seconds{60 - at.local.second_of_day % 60} - nanoseconds{at.local.nanos};
        for (nanoseconds k = to_minute; instant(elapsed_ + k) + seconds{1} < *deadline; k += minutes{1}) {
          if (schedule_inside(test::local_plus(at.local, k), *schedule_) != inside) {
            check(false, "an active-hours boundary slept through by more than a second");
            break;
          }
        }
      }
    }
  }

  // That the week exercised what it checks.
  int timer_steps() const { return timer_steps_; }
  int pauses_ended() const { return pauses_ended_; }

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  struct Pause {
    nanoseconds mono_end;
    WallTicks wall_end;
    std::optional<nanoseconds> due_at;  // engine time at which either end was reached
    // The wall clock jumped since the engine last looked: its watch, planned before
    // the jump, may come up to a minute late.
    bool jump_unseen = false;
    bool due_by_jump = false;
  };

  void check(bool ok, std::string_view rule) {
    if (ok || failed()) return;
    failure_ = fmt::format("{} at engine time {:.3f} s (wall shifted by {} s)", rule,
                           duration<double>(elapsed_).count(), duration_cast<seconds>(wall_shift_).count());
  }

  std::mt19937_64 random_;
  EngineNow start_ = test::test_now();
  nanoseconds elapsed_{0};
  nanoseconds wall_shift_{0};

  bool active_ = true;
  uint8_t interval_ = 3;
  std::optional<Pause> pause_;
  std::optional<Schedule> schedule_;
  nanoseconds last_input_{-hours{1}};

  nanoseconds handling_at_{0};
  bool handling_is_timer_ = false;
  bool handling_is_move_now_ = false;
  PointerPoint pointer_{640, 480};
  PointerPoint pointer_at_handling_{640, 480};
  bool refused_in_handling_ = false;
  double refuse_moves_ = 0;

  bool grant_awake_ = true;
  bool awake_on_ = false;
  bool awake_held_ = false;
  nanoseconds awake_asked_at_{0};

  std::optional<EngineStatus> last_status_;
  std::string failure_;
  int timer_steps_ = 0;
  int pauses_ended_ = 0;

};

class SoakPointer final : public PointerBackend {
 public:
  explicit SoakPointer(World& w) : w_(w) {}
  std::optional<BlockReason> blocked_reason() override { return std::nullopt; }
  std::optional<BlockReason> move_by(int32_t dx, int32_t dy) override { return w_.move_by(dx, dy); }
  std::optional<PointerPoint> position() override { return w_.position(); }
  void set_position(int32_t x, int32_t y) override { w_.set_position(x, y); }

 private:
  World& w_;
};

class SoakIdle final : public IdleClock {
 public:
  explicit SoakIdle(World& w) : w_(w) {}
  std::optional<nanoseconds> idle_time() override { return w_.idle(); }

 private:
  World& w_;
};

class SoakAwake final : public AwakeGuard {
 public:
  explicit SoakAwake(World& w) : w_(w) {}
  ~SoakAwake() override { w_.guard_destroyed(); }
  bool set_awake(bool on) override { return w_.set_awake(on); }

 private:
  World& w_;
};

Schedule random_schedule(World& w) {
  Schedule s;
  s.enabled = w.chance(0.8);
  for (bool& day : s.days) day = w.chance(0.6);
  // Minutes past 1440 too, and windows across midnight whenever the end comes first.
  s.start = static_cast<uint16_t>(w.between(nanoseconds{0}, nanoseconds{1600}).count());
  s.end = w.chance(0.1) ? s.start : static_cast<uint16_t>(w.between(nanoseconds{0}, nanoseconds{1600}).count());
  return s;
}

EngineCommand random_command(World& w) {
  switch (w.between(nanoseconds{0}, nanoseconds{5}).count()) {
    case 0:
      return EngineCommand::SetActive{w.chance(0.7)};
    case 1:
      return EngineCommand::SetIntervalMinutes{static_cast<uint8_t>(w.between(nanoseconds{0}, nanoseconds{9}).count())};
    case 2: {
      static constexpr int kViews[] = {1800, 3600, 7200};
      return EngineCommand::PauseFor{w.chance(0.5) ? nanoseconds{seconds{kViews[w.between(nanoseconds{0}, nanoseconds{2}).count()]}}
                                                   : w.between(nanoseconds{0}, hours{3})};
    }
    case 3:
      return EngineCommand::Resume{};
    case 4:
      return EngineCommand::MoveNow{};
    default:
      return EngineCommand::SetSchedule{w.chance(0.2) ? std::nullopt : std::optional{random_schedule(w)}};
  }
}

// Drives the week: between the engine's deadlines it plays the world's random events,
// and after every handling it has the world check the rules.
class SoakClock final : public EngineClock {
 public:
  SoakClock(World& w, Sender<EngineCommand> sender) : w_(w), sender_(std::move(sender)) {
    next_event_ = w_.between(seconds{1}, minutes{20});
  }

  EngineNow now() override { return w_.now(); }
  void sleep(nanoseconds duration) override { w_.advance_to(w_.elapsed() + duration); }

  std::expected<EngineCommand, RecvError> wait(Receiver<EngineCommand>& commands,
                                               std::optional<Instant> deadline) override {
    w_.handled(deadline);
    for (;;) {
      if (auto m = commands.try_recv(); m || m.error() == RecvError::Disconnected) {
        w_.begin_handling(false, m && std::holds_alternative<EngineCommand::MoveNow>(m->value));
        return m;
      }
      if (w_.failed() || w_.elapsed() >= kWeek) {
        if (sender_) (void)sender_->send(EngineCommand::Shutdown{});
        sender_.reset();
        continue;
      }
      if (deadline && *deadline <= w_.instant(next_event_)) {
        w_.advance_to(*deadline - w_.instant(nanoseconds{0}));
        w_.begin_handling(true, false);
        return std::unexpected(RecvError::Timeout);
      }
      w_.advance_to(next_event_);
      play_event();
      next_event_ = w_.elapsed() + w_.between(seconds{1}, minutes{20});
    }
  }

 private:
  void play_event() {
    const int64_t kind = w_.between(nanoseconds{0}, nanoseconds{99}).count();
    if (kind < 40) {
      const EngineCommand command = random_command(w_);
      w_.sent(command);
      (void)sender_->send(command);
    } else if (kind < 65) {
      w_.user_input();
    } else if (kind < 73) {
      w_.toggle_grant();
    } else if (kind < 80) {
      w_.set_refusal(w_.chance(0.5) ? 0.0 : 0.05);
    } else if (kind < 88) {
      w_.jump_wall(w_.between(minutes{1}, hours{10}));  // the machine slept
    } else {
      w_.jump_wall(w_.chance(0.5) ? -w_.between(seconds{1}, hours{2}) : w_.between(seconds{1}, hours{2}));  // the clock was set
    }
  }

  World& w_;
  std::optional<Sender<EngineCommand>> sender_;
  nanoseconds next_event_{0};
};

TEST(EngineSoak, AWeekOfRandomCommandsUsersRefusalsSleepsAndClockChangesKeepsEveryRule) {
  const uint64_t seed = soak_seed();
  SCOPED_TRACE(fmt::format("seed {} (LWK_SOAK_SEED={} repeats this run)", seed, seed));
  World world(seed);

  Preferences prefs;
  prefs.is_active = world.chance(0.8);
  prefs.each_minutes_moving = static_cast<uint8_t>(world.between(nanoseconds{0}, nanoseconds{9}).count());
  if (world.chance(0.5)) prefs.schedule = random_schedule(world);
  world.sent(EngineCommand::SetActive{prefs.is_active});
  world.sent(EngineCommand::SetIntervalMinutes{prefs.each_minutes_moving});
  world.sent(EngineCommand::SetSchedule{prefs.schedule});

  auto [sender, receiver] = Channel<EngineCommand>::create();
  auto clock = std::make_shared<SoakClock>(world, std::move(sender));
  auto [done_sender, done_receiver] = Channel<EngineDone>::create();
  auto inbox = std::make_shared<AppInbox>([&](const AppEvent&, const EngineStatus* status) {
    if (status) world.published(*status);
  });
  world.begin_handling(false, false);
  engine_thread_main(std::move(receiver), std::move(done_sender),
                     std::make_shared<PrefsStore>(std::nullopt, prefs, true), inbox,
                     EngineEnvironment{[&world] {
                                         return EngineBackends{std::make_unique<SoakPointer>(world),
                                                               std::make_unique<SoakIdle>(world),
                                                               std::make_unique<SoakAwake>(world)};
                                       },
                                       clock, [seed] { return seed; }});

  EXPECT_TRUE(world.failure().empty()) << world.failure();
  EXPECT_GE(world.elapsed(), kWeek);
  EXPECT_GT(world.timer_steps(), 1000);
  EXPECT_GT(world.pauses_ended(), 0);
  EXPECT_EQ(done_receiver.try_recv(), std::unexpected(RecvError::Disconnected));
}

}  // namespace
}  // namespace lwk
