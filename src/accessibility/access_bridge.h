#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "accessibility/access_tree.h"

namespace lwk::accessibility {

// What the UI thread and the accessibility provider share. The UI thread publishes each
// frame's records; the provider, on whatever thread a client calls it, reads the last
// published tree and clicks controls. It knows nothing of the App or the window: a click
// is handed to a callback that queues it for the next frame and asks for that frame.
class AccessBridge {
 public:
  struct Snapshot {
    AccessTree tree;
    ScreenMapping mapping;
  };

  // `post_click` may be called on any thread, with no lock of the bridge held.
  explicit AccessBridge(std::function<void(ui::Id)> post_click);

  // UI thread, after a frame: what changed since the last one.
  TreeChange publish(std::vector<ui::AccessNode> records, ScreenMapping mapping);

  std::shared_ptr<const Snapshot> snapshot() const;
  // Clicks a control of the last published frame in the next frame; false when the
  // control is not there (any more).
  bool click(ui::Id id);

 private:
  std::function<void(ui::Id)> post_click_;
  mutable std::mutex mutex_;
  std::shared_ptr<const Snapshot> snapshot_;
};

}  // namespace lwk::accessibility
