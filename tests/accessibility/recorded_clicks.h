#pragma once
// Stands in for the window's click queue: records the clicks the bridge posts, from any
// thread.

#include <mutex>
#include <utility>
#include <vector>

#include "ui/id.h"

namespace lwk::accessibility::test {

class RecordedClicks {
 public:
  void post(ui::Id id) {
    std::lock_guard lock(mutex_);
    clicks_.push_back(id);
  }
  std::vector<ui::Id> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(clicks_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<ui::Id> clicks_;
};

}  // namespace lwk::accessibility::test
