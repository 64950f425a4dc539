#pragma once
// A shared value that may be absent: what a call takes out is handed back, so that it is
// dropped (which may stop a thread) after the lock is released.

#include <optional>
#include <utility>

#include "platform/guarded.h"

namespace lwk {

template <typename T>
class Slot {
 public:
  std::optional<T> replace(std::optional<T> value) { return value_.replace(std::move(value)); }
  std::optional<T> take() { return replace(std::nullopt); }
  std::optional<T> copy() const { return value_.copy(); }
  // Runs `f` on the value, if any, under the slot's lock; `f` must not take another lock.
  template <typename F>
  void with(F&& f) {
    value_.with([&](std::optional<T>& value) {
      if (value) std::forward<F>(f)(*value);
    });
  }

 private:
  Guarded<std::optional<T>> value_;
};

}  // namespace lwk
