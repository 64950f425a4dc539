#pragma once
// Time since the user's last input on Windows (GetLastInputInfo against GetTickCount).

#include <chrono>
#include <cstdint>

#include "engine/idle_clock.h"

namespace lwk {

class WindowsIdleClock final : public IdleClock {
 public:
  std::optional<std::chrono::nanoseconds> idle_time() override;
};

// The time between two 32-bit millisecond tick counts. The subtraction wraps, so it
// stays right across the tick count's wrap every 49.7 days as long as the idle time
// itself is shorter.
constexpr std::chrono::nanoseconds idle_between(uint32_t last_input_tick, uint32_t now_tick) {
  const uint32_t ms = now_tick - last_input_tick;
  return std::chrono::seconds(ms / 1000) + std::chrono::nanoseconds(static_cast<int64_t>(ms % 1000) * 1'000'000);
}

}  // namespace lwk
