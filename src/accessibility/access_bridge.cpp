/*
 * Hands each frame's accessibility records from the UI thread to readers on other threads by
 * swapping one immutable snapshot under a mutex. The lock is held only while the pointer is read
 * or replaced.
 */
#include "accessibility/access_bridge.h"

#include <utility>

namespace lwk::accessibility {

AccessBridge::AccessBridge(std::function<void(ui::Id)> post_click)
    : post_click_(std::move(post_click)), snapshot_(std::make_shared<const Snapshot>()) {}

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

std::shared_ptr<const AccessBridge::Snapshot> AccessBridge::snapshot() const {
  std::lock_guard lock(mutex_);
  return snapshot_;
}

bool AccessBridge::click(ui::Id id) {
  if (!snapshot()->tree.find(id)) return false;
  post_click_(id);
  return true;
}

}  // namespace lwk::accessibility
