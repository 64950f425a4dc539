#pragma once
// The engine's state machine. It owns no clock and no thread: the engine thread hands
// it one clock reading per handling and carries out the actions it returns, which keeps
// every rule here testable with fixed readings and a seeded generator.
//
// The engine is *running* when Active is on, no pause is set and now lies inside the
// active hours; only a running engine has a next move and asks to keep the system awake.

#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "engine/engine_command.h"
#include "engine/engine_status.h"
#include "engine/schedule.h"
#include "engine/split_mix64.h"
#include "platform/clock.h"
#include "prefs/preferences.h"

namespace lwk {

// One reading of the clocks, wall clock first; every rule of one handling uses it.
struct EngineNow {
  std::chrono::steady_clock::time_point instant;
  WallTicks wall;
  LocalDateTime local;
};

struct EngineAction {
  struct KeepAwake {
    bool on = false;
    bool operator==(const KeepAwake&) const = default;
  };
  struct SaveSettings {
    std::optional<Schedule> schedule;
    uint8_t interval_minutes = 3;
    bool active = true;
    bool operator==(const SaveSettings&) const = default;
  };
  // `scheduled`: a timer move, to which the idle check applies; false for MoveNow.
  struct Move {
    bool scheduled = true;
    bool operator==(const Move&) const = default;
  };

  using Value = std::variant<KeepAwake, SaveSettings, Move>;
  Value value;

  template <typename T>
    requires std::is_constructible_v<Value, T&&>
  EngineAction(T&& v) : value(std::forward<T>(v)) {}  // NOLINT(google-explicit-constructor)

  bool operator==(const EngineAction&) const = default;
};

using EngineActions = std::vector<EngineAction>;

// 0 becomes 3, above 4 becomes 4.
uint8_t clamp_interval_minutes(uint8_t minutes);

inline constexpr std::chrono::seconds kKeepAwakeRetry{60};

struct EngineState {
  using Instant = std::chrono::steady_clock::time_point;

  std::chrono::nanoseconds pause_length{};
  std::chrono::nanoseconds next_move_wait{};
  std::optional<Instant> pause_until;  // present = a pause is set
  WallTicks pause_until_wall{};
  std::optional<Instant> next_move;
  std::optional<Instant> keep_awake_retry_at;
  std::optional<Instant> wake_at;
  std::optional<MoveOutcome> last_outcome;
  WallTicks last_move_wall{};
  std::optional<LocalDateTime> next_boundary;
  std::optional<Schedule> schedule;
  uint8_t interval_minutes = 3;
  bool active = false;
  bool keep_awake_requested = false;
  bool keep_awake_granted = false;
  bool keep_awake_refused = false;
  bool platform_notice = false;
  bool shut_down = false;
  bool outside_hours = false;
  std::optional<BlockReason> blocked;

  static EngineState from_preferences(const Preferences& prefs);

  bool running() const { return active && !pause_until && !outside_hours; }

  // The actions of one command, in the order they arise. A pause whose end cannot be
  // represented by either clock is rejected and changes nothing.
  EngineActions apply_command(const EngineCommand& command, const EngineNow& now, SplitMix64& generator);

  // Keeps the next move and the keep-awake request in line with `running()`.
  void refresh_timers(Instant now, SplitMix64& generator, EngineActions& actions);

  // Recomputes outside_hours, next_boundary and wake_at.
  void evaluate_schedule(const EngineNow& now);

  EngineStatus status() const;
};

}  // namespace lwk
