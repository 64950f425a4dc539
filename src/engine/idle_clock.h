#pragma once
// Time since the user's last input, so that timer moves leave an active user alone.

#include <chrono>
#include <optional>

namespace lwk {

class IdleClock {
 public:
  virtual ~IdleClock() = default;

  // Nothing when the system cannot tell; the engine then moves without the check.
  virtual std::optional<std::chrono::nanoseconds> idle_time() = 0;
};

}  // namespace lwk
