/*
 * Holds the process-wide wake callback behind a mutex, calls it from a shared copy outside the
 * lock, and turns a weak handle into a redraw.
 */
#include "window/window_waker.h"

namespace lwk::window {

bool WakerCell::set(std::function<void()> waker) {
  std::lock_guard lock(mutex_);
  if (waker_) return false;
  // A shared pointer, so that call keeps the callback alive after releasing the lock.
  waker_ = std::make_shared<const std::function<void()>>(std::move(waker));
  return true;
}

bool WakerCell::is_set() const {
  std::lock_guard lock(mutex_);
  return waker_ != nullptr;
}

void WakerCell::call() const {
  std::shared_ptr<const std::function<void()>> waker;
  {
    std::lock_guard lock(mutex_);
    waker = waker_;
  }
  // Called outside the lock: the callback takes the window's own lock.
  if (waker && *waker) (*waker)();
}

WakerCell& window_waker() {
  static WakerCell cell;
  return cell;
}

void wake_window(const std::weak_ptr<WindowHandle>& window) {
  if (const std::shared_ptr<WindowHandle> strong = window.lock()) strong->redraw();
}

}  // namespace lwk::window
