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

  void replace(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace lwk
