#pragma once
// A value that several threads share, behind a lock that is held only to copy it out or
// to replace it: never while the copy is used.

#include <mutex>
#include <utility>

namespace lwk {

template <typename T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}

  T copy() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  // Gives the old value back, so that it is dropped (which may stop a thread) after the
  // lock is released.
  T replace(T value) {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::move(value));
  }

  // Runs `f` on the value under the lock; `f` must not take another lock.
  template <typename F>
  void with(F&& f) {
    std::lock_guard lock(mutex_);
    std::forward<F>(f)(value_);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace lwk
