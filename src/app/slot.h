#pragma once
// A value that several threads share, behind a lock of its own that is held only to put
// the value in, copy it or take it out. What a call takes out is handed back, so that it
// is dropped (which may stop a thread) after the lock is released.

#include <mutex>
#include <optional>
#include <utility>

namespace lwk {

template <typename T>
class Slot {
 public:
  std::optional<T> replace(std::optional<T> value) {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::move(value));
  }
  std::optional<T> take() { return replace(std::nullopt); }
  std::optional<T> copy() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  // Runs `f` on the value, if any, under the slot's lock; `f` must not take another lock.
  template <typename F>
  void with(F&& f) {
    std::lock_guard lock(mutex_);
    if (value_) std::forward<F>(f)(*value_);
  }

 private:
  mutable std::mutex mutex_;
  std::optional<T> value_;
};

}  // namespace lwk
