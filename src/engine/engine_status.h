#pragma once
// The snapshot that the engine publishes to the application after each cycle in which
// something changed, and the small records it is made of.

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/schedule.h"
#include "platform/clock.h"

namespace lwk {

enum class BlockReason : uint8_t {
  MoveRefused = 0,  // the system refused an injected move
  AccessibilityNeeded = 1,
  PointerUnavailable = 2,
};

// What the engine is doing; `until` (the wall-clock end of the pause) only means
// something for Paused and takes part in equality only there.
struct EngineMode {
  enum class Kind : uint8_t { Running = 0, Off = 1, Paused = 2, OutsideHours = 3 };

  Kind kind = Kind::Running;
  WallTicks until{};

  static EngineMode running() { return {Kind::Running, {}}; }
  static EngineMode off() { return {Kind::Off, {}}; }
  static EngineMode paused(WallTicks until) { return {Kind::Paused, until}; }
  static EngineMode outside_hours() { return {Kind::OutsideHours, {}}; }

  friend bool operator==(const EngineMode& a, const EngineMode& b) {
    return a.kind == b.kind && (a.kind != Kind::Paused || a.until == b.until);
  }
};

// The result of one move attempt; `reason` takes part only for Blocked.
struct MoveOutcome {
  enum class Kind : uint8_t { Moved = 0, UserActive = 1, Blocked = 2 };

  Kind kind = Kind::Moved;
  BlockReason reason = BlockReason::MoveRefused;

  static MoveOutcome moved() { return {Kind::Moved, {}}; }
  static MoveOutcome user_active() { return {Kind::UserActive, {}}; }
  static MoveOutcome blocked(BlockReason reason) { return {Kind::Blocked, reason}; }

  friend bool operator==(const MoveOutcome& a, const MoveOutcome& b) {
    return a.kind == b.kind && (a.kind != Kind::Blocked || a.reason == b.reason);
  }
};

struct LastMove {
  MoveOutcome outcome;
  WallTicks at;

  bool operator==(const LastMove&) const = default;
};

struct EngineStatus {
  std::optional<std::chrono::steady_clock::time_point> next_move;  // present only while running
  std::optional<std::chrono::nanoseconds> next_move_wait;          // the whole wait drawn for next_move
  std::optional<std::chrono::nanoseconds> pause_length;            // present exactly while paused
  std::optional<LocalDateTime> next_boundary;                      // next change of the active hours
  std::optional<LastMove> last_move;
  std::optional<Schedule> schedule;
  EngineMode mode;
  uint8_t interval_minutes = 3;
  std::optional<BlockReason> blocked;
  bool keep_awake_granted = false;
  bool platform_notice = false;

  // Publishing relies on this: a cycle that changed nothing yields an equal status.
  bool operator==(const EngineStatus&) const = default;
};

}  // namespace lwk
