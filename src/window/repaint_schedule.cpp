/*
 * Keeps the earliest pending repaint deadline: requests only move it earlier, waits are clamped at
 * zero, and a frame drops it once due.
 */
#include "window/repaint_schedule.h"

#include <algorithm>

namespace lwk::window {

bool RepaintSchedule::request(Clock::time_point now, std::chrono::nanoseconds delay) {
  // A negative delay counts as zero, so a deadline never lies before now.
  const Clock::time_point at = now + std::max(delay, std::chrono::nanoseconds(0));
  if (deadline_ && *deadline_ <= at) return false;
  deadline_ = at;
  return true;
}

std::optional<std::chrono::nanoseconds> RepaintSchedule::wait_time(Clock::time_point now) const {
  if (!deadline_) return std::nullopt;
  return std::max(*deadline_ - now, Clock::duration(0));
}

void RepaintSchedule::frame_started(Clock::time_point now) {
  if (due(now)) deadline_.reset();
}

}  // namespace lwk::window
