#pragma once
// The active hours: on each selected day a window opens at `start` and lasts until
// `end` (minutes after midnight, taken modulo 1440); `start` equal to `end` is a whole
// day, and an `end` before `start` runs past midnight.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace lwk {

struct Schedule {
  bool enabled = false;
  std::array<bool, 7> days{};  // Monday first
  uint16_t start = 0;
  uint16_t end = 0;

  bool operator==(const Schedule&) const = default;

  // Debugging text for warnings: None, or Some(Schedule { enabled: true, days: [...],
  // start: 480, end: 1020 }).
  static std::string describe(const std::optional<Schedule>& schedule);
};

}  // namespace lwk
