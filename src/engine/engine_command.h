#pragma once
// The commands that the window and the tray send to the engine thread.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/schedule.h"

namespace lwk {

struct EngineCommand {
  struct SetActive {
    bool on = false;
    bool operator==(const SetActive&) const = default;
  };
  // The engine clamps it: 0 becomes 3, above 4 becomes 4.
  struct SetIntervalMinutes {
    uint8_t minutes = 3;
    bool operator==(const SetIntervalMinutes&) const = default;
  };
  struct PauseFor {
    std::chrono::nanoseconds length{};
    bool operator==(const PauseFor&) const = default;
  };
  // Ends a pause and switches Active on.
  struct Resume {
    bool operator==(const Resume&) const = default;
  };
  // One move at once, without the idle check.
  struct MoveNow {
    bool operator==(const MoveNow&) const = default;
  };
  struct SetSchedule {
    std::optional<Schedule> schedule;
    bool operator==(const SetSchedule&) const = default;
  };
  struct Shutdown {
    bool operator==(const Shutdown&) const = default;
  };

  using Value = std::variant<SetActive, SetIntervalMinutes, PauseFor, Resume, MoveNow, SetSchedule, Shutdown>;

  Value value;

  // Implicit, so that a variant record converts: `send(EngineCommand::Resume{})`.
  template <typename T>
    requires std::is_constructible_v<Value, T&&>
  EngineCommand(T&& v) : value(std::forward<T>(v)) {}  // NOLINT(google-explicit-constructor)

  // Debugging text for warnings, e.g. SetActive(true), PauseFor(1800s), Resume.
  std::string describe() const;

  bool operator==(const EngineCommand&) const = default;
};

}  // namespace lwk
