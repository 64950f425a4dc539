#pragma once
// How often the App may start a new engine: at most `max_attempts` attempts within any
// `window`. An attempt counts whether or not it started an engine, and stops counting
// once it is a whole window old.

#include <chrono>
#include <cstdint>
#include <deque>

namespace lwk {

class RestartPolicy {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  RestartPolicy(std::chrono::nanoseconds window = std::chrono::seconds{3600}, uint64_t max_attempts = 3)
      : window_(window), max_attempts_(max_attempts) {}

  // Records an attempt at `now` and returns true, or returns false when the window is full.
  bool try_attempt(TimePoint now);

  size_t attempts_in_window() const { return times_.size(); }

 private:
  std::deque<TimePoint> times_;  // oldest first
  std::chrono::nanoseconds window_;
  uint64_t max_attempts_;
};

}  // namespace lwk
