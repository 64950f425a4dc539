#include "app/restart_policy.h"

#include <algorithm>

namespace lwk {

bool RestartPolicy::try_attempt(TimePoint now) {
  // An instant after `now` (a clock that went back) counts as age 0.
  while (!times_.empty() && std::max(now - times_.front(), TimePoint::duration::zero()) >= window_) {
    times_.pop_front();
  }
  if (times_.size() >= max_attempts_) return false;
  times_.push_back(now);
  return true;
}

}  // namespace lwk
