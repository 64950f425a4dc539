#pragma once
// The process-wide wake hook: a callback, set once and never cleared, that makes the
// window layer run a frame although the main window is hidden (so that events queued by
// other threads reach the application while it sits in the notification area).

#include <functional>
#include <memory>

#include "window/window_handle.h"

namespace lwk::window {

// A cell that keeps the first callback stored in it for the rest of the process.
class WakerCell {
 public:
  // False when a callback was already set; the new one is dropped.
  bool set(std::function<void()> waker);
  bool is_set() const;
  // Calls the callback when one is set; any thread.
  void call() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const std::function<void()>> waker_;
};

WakerCell& window_waker();

// Asks the window for a redraw (an internal paint message, delivered also while it is
// hidden) when it still exists; nothing once it is gone.
void wake_window(const std::weak_ptr<WindowHandle>& window);

}  // namespace lwk::window
