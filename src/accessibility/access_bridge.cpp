#include "accessibility/access_bridge.h"

#include <utility>

namespace lwk::accessibility {

AccessBridge::AccessBridge(std::function<void()> request_frame)
    : request_frame_(std::move(request_frame)), snapshot_(std::make_shared<const Snapshot>()) {}

TreeChange AccessBridge::publish(std::vector<ui::AccessNode> records, ScreenMapping mapping) {
  auto next = std::make_shared<const Snapshot>(Snapshot{AccessTree(std::move(records)), mapping});
  std::shared_ptr<const Snapshot> previous;
  {
    std::lock_guard lock(mutex_);
    previous = std::exchange(snapshot_, next);
  }
  // Compared outside the lock: both snapshots are immutable.
  return compare(previous->tree, next->tree);
}

std::optional<ui::Id> AccessBridge::take_click() {
  std::optional<ui::Id> click;
  bool more = false;
  {
    std::lock_guard lock(mutex_);
    if (clicks_.empty()) return std::nullopt;
    click = clicks_.front();
    clicks_.pop_front();
    more = !clicks_.empty();
  }
  if (more) request_frame_();
  return click;
}

std::shared_ptr<const AccessBridge::Snapshot> AccessBridge::snapshot() const {
  std::lock_guard lock(mutex_);
  return snapshot_;
}

bool AccessBridge::click(ui::Id id) {
  {
    std::lock_guard lock(mutex_);
    if (!snapshot_->tree.find(id)) return false;
    clicks_.push_back(id);
  }
  request_frame_();
  return true;
}

}  // namespace lwk::accessibility
