#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "accessibility/access_tree.h"

namespace lwk::accessibility {

// What the UI thread and the accessibility provider share. The UI thread publishes each
// frame's records and takes queued clicks before it builds a frame; the provider, on
// whatever thread a client calls it, reads the last published tree and queues clicks.
// It knows nothing of the App or the window: a frame is asked for through a callback.
class AccessBridge {
 public:
  struct Snapshot {
    AccessTree tree;
    ScreenMapping mapping;
  };

  // `request_frame` may be called on any thread, with no lock of the bridge held.
  explicit AccessBridge(std::function<void()> request_frame);

  // UI thread, after a frame: what changed since the last one.
  TreeChange publish(std::vector<ui::AccessNode> records, ScreenMapping mapping);
  // UI thread, before a frame: the click for the toolkit's `accessibility_click`. One
  // click per frame, so each lands as a pointer click would; more queued ask for another.
  std::optional<ui::Id> take_click();

  std::shared_ptr<const Snapshot> snapshot() const;
  // Clicks a control of the last published frame in the next frame; false when the
  // control is not there (any more).
  bool click(ui::Id id);

 private:
  std::function<void()> request_frame_;
  mutable std::mutex mutex_;
  std::shared_ptr<const Snapshot> snapshot_;
  std::deque<ui::Id> clicks_;
};

}  // namespace lwk::accessibility
