#pragma once
// Runs the engine thread's body on the test thread in engine time: a scripted clock
// hands it commands at chosen engine times, jumps straight to its deadlines and makes
// sleeps free, and recording backends note every platform call.

#include <chrono>
#include <algorithm>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_inbox.h"
#include "engine/engine_thread.h"
#include "engine_test_clock.h"
#include "platform/panic.h"
#include "prefs/prefs_store.h"

namespace lwk::test {

using namespace std::chrono;

class ScriptedClock final : public EngineClock {
 public:
  explicit ScriptedClock(Sender<EngineCommand> sender) : sender_(std::move(sender)) {}

  void at(nanoseconds when, EngineCommand command) { script_.push_back({when, std::move(command)}); }
  // Drops the last sender: the engine ends as on Shutdown.
  void disconnect_at(nanoseconds when) { script_.push_back({when, std::nullopt}); }
  // The wall clock (and local time with it) jumps by `by` while the monotonic clock
  // stands: the machine slept that long, or the clock was set (`by` negative).
  void wall_jump_at(nanoseconds when, nanoseconds by) { script_.push_back({when, std::nullopt, by}); }

  // Engine time: the monotonic clock's progress since the start.
  nanoseconds elapsed() const { return elapsed_; }
  nanoseconds since_start(WallTicks wall) const { return nanoseconds{(wall.ticks - start_.wall.ticks) * 100}; }
  const EngineNow& start() const { return start_; }

  // The three clocks move together from the start, the wall clock and local time
  // shifted by the jumps so far.
  EngineNow now() override {
    EngineNow now = advanced(start_, elapsed_ + wall_shift_);
    now.instant = start_.instant + elapsed_;
    return now;
  }
  void sleep(nanoseconds duration) override { elapsed_ += duration; }

  std::expected<EngineCommand, RecvError> wait(Receiver<EngineCommand>& commands,
                                               std::optional<steady_clock::time_point> deadline) override {
    for (;;) {
      if (auto m = commands.try_recv(); m || m.error() == RecvError::Disconnected) return m;
      if (script_.empty()) {
        ADD_FAILURE() << "the engine waited past the end of the script";
        sender_.reset();
        return commands.try_recv();
      }
      const Entry next = script_.front();
      const auto when = start_.instant + next.when;
      if (deadline && *deadline < when) {
        advance_to(*deadline);
        return std::unexpected(RecvError::Timeout);
      }
      advance_to(when);
      script_.pop_front();
      if (next.wall_jump) {
        wall_shift_ += *next.wall_jump;
      } else if (next.command) {
        (void)sender_->send(*next.command);
      } else {
        sender_.reset();
      }
    }
  }

 private:
  struct Entry {
    nanoseconds when;
    std::optional<EngineCommand> command;
    std::optional<nanoseconds> wall_jump;
  };

  void advance_to(steady_clock::time_point t) { elapsed_ = std::max(elapsed_, t - start_.instant); }

  std::optional<Sender<EngineCommand>> sender_;
  std::deque<Entry> script_;
  EngineNow start_ = test_now();
  nanoseconds elapsed_{0};
  nanoseconds wall_shift_{0};
};

// What the fake backends do and what they saw; shared by the test and the engine.
struct FakePlatform {
  std::shared_ptr<ScriptedClock> clock;  // for time stamps; may be absent

  std::optional<BlockReason> blocked;
  std::set<int> refused_moves;  // 1-based numbers of move_by calls that fail
  PointerPoint pointer{500, 400};
  PointerPoint drift_at_end{};  // where the system's acceleration leaves the pointer
  bool panic_on_move = false;
  std::exception_ptr raise_on_move;  // thrown by move_by, for exceptions other than a panic
  std::vector<PointerPoint> moves;
  int move_calls = 0;
  int position_reads = 0;
  std::vector<PointerPoint> set_positions;

  std::optional<nanoseconds> idle;
  std::vector<nanoseconds> idle_queries;

  bool grant_awake = true;
  struct AwakeCall {
    nanoseconds at;
    bool on;
    bool operator==(const AwakeCall&) const = default;
  };
  std::vector<AwakeCall> awake_calls;
  int releases_on_destruction = 0;

  nanoseconds stamp() const { return clock ? clock->elapsed() : nanoseconds{0}; }
};

class FakePointer final : public PointerBackend {
 public:
  explicit FakePointer(std::shared_ptr<FakePlatform> p) : p_(std::move(p)) {}
  std::optional<BlockReason> blocked_reason() override { return p_->blocked; }
  std::optional<BlockReason> move_by(int32_t dx, int32_t dy) override {
    if (p_->panic_on_move) panic("pointer backend broke");
    if (p_->raise_on_move) std::rethrow_exception(p_->raise_on_move);
    ++p_->move_calls;
    if (p_->refused_moves.contains(p_->move_calls)) return BlockReason::MoveRefused;
    p_->moves.push_back({dx, dy});
    p_->pointer.x += dx;
    p_->pointer.y += dy;
    return std::nullopt;
  }
  std::optional<PointerPoint> position() override {
    ++p_->position_reads;
    if (p_->position_reads % 2 == 0) {
      p_->pointer.x += p_->drift_at_end.x;
      p_->pointer.y += p_->drift_at_end.y;
    }
    return p_->pointer;
  }
  void set_position(int32_t x, int32_t y) override {
    p_->set_positions.push_back({x, y});
    p_->pointer = {x, y};
  }

 private:
  std::shared_ptr<FakePlatform> p_;
};

class FakeIdleClock final : public IdleClock {
 public:
  explicit FakeIdleClock(std::shared_ptr<FakePlatform> p) : p_(std::move(p)) {}
  std::optional<nanoseconds> idle_time() override {
    p_->idle_queries.push_back(p_->stamp());
    return p_->idle;
  }

 private:
  std::shared_ptr<FakePlatform> p_;
};

class FakeAwakeGuard final : public AwakeGuard {
 public:
  explicit FakeAwakeGuard(std::shared_ptr<FakePlatform> p) : p_(std::move(p)) {}
  ~FakeAwakeGuard() override {
    if (held_) ++p_->releases_on_destruction;
  }
  bool set_awake(bool on) override {
    p_->awake_calls.push_back({p_->stamp(), on});
    held_ = on && p_->grant_awake;
    return held_;
  }

 private:
  std::shared_ptr<FakePlatform> p_;
  bool held_ = false;
};

inline EngineBackends fake_backends(const std::shared_ptr<FakePlatform>& p) {
  return EngineBackends{std::make_unique<FakePointer>(p), std::make_unique<FakeIdleClock>(p),
                        std::make_unique<FakeAwakeGuard>(p)};
}

inline constexpr uint64_t kEngineSeed = 2024;

// One engine run in engine time. Set up `prefs`, `platform` and the script, then run().
struct EngineHarness {
  EngineHarness() {
    auto [sender, receiver] = Channel<EngineCommand>::create();
    clock = std::make_shared<ScriptedClock>(std::move(sender));
    commands.emplace(std::move(receiver));
    platform->clock = clock;
  }

  void run(std::shared_ptr<PrefsStore> store = nullptr) {
    if (!store) store = std::make_shared<PrefsStore>(std::nullopt, prefs, true);
    this->store = store;
    auto [done_sender, done_receiver] = Channel<EngineDone>::create();
    auto inbox = std::make_shared<AppInbox>([this](const AppEvent& event, const EngineStatus* status) {
      if (status) published.push_back(*status);
      events.push_back(event);
    });
    engine_thread_main(std::move(*commands), std::move(done_sender), store, inbox,
                       EngineEnvironment{[p = platform] { return fake_backends(p); }, clock, [] { return kEngineSeed; }});
    EXPECT_EQ(done_receiver.try_recv(), std::unexpected(RecvError::Disconnected));
  }

  // The published statuses that report a move attempt, each one once.
  std::vector<LastMove> attempts() const {
    std::vector<LastMove> found;
    for (const EngineStatus& s : published) {
      if (s.last_move && (found.empty() || found.back() != *s.last_move)) found.push_back(*s.last_move);
    }
    return found;
  }

  Preferences prefs;
  std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
  std::shared_ptr<ScriptedClock> clock;
  std::optional<Receiver<EngineCommand>> commands;
  std::shared_ptr<PrefsStore> store;
  std::vector<EngineStatus> published;
  std::vector<AppEvent> events;
};

}  // namespace lwk::test
