#pragma once
// The deadline of the next frame that repaint requests ask for. Requests at once or
// after a delay fold into one deadline, the earliest; a frame satisfies every request
// that is due by the time it starts, and a later deadline stays pending.

#include <chrono>
#include <optional>

namespace lwk::window {

class RepaintSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  // True when the deadline moved earlier, so that a waiting loop must wake to re-time
  // its wait.
  bool request(Clock::time_point now, std::chrono::nanoseconds delay);

  std::optional<Clock::time_point> deadline() const { return deadline_; }
  bool due(Clock::time_point now) const { return deadline_ && *deadline_ <= now; }

  // How long the loop may wait for messages: none when nothing is pending.
  std::optional<std::chrono::nanoseconds> wait_time(Clock::time_point now) const;

  // A frame started at `now`: drops the deadline when it is due.
  void frame_started(Clock::time_point now);

 private:
  std::optional<Clock::time_point> deadline_;
};

}  // namespace lwk::window
