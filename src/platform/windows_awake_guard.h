#pragma once
// Keeps the system and the display awake on Windows with SetThreadExecutionState. The
// execution state belongs to the calling thread, so the guard is created, used and
// destroyed on the engine thread.

#include "engine/awake_guard.h"

namespace lwk {

class WindowsAwakeGuard final : public AwakeGuard {
 public:
  WindowsAwakeGuard() = default;
  WindowsAwakeGuard(const WindowsAwakeGuard&) = delete;
  WindowsAwakeGuard& operator=(const WindowsAwakeGuard&) = delete;
  // Releases a request still in force; makes no call otherwise.
  ~WindowsAwakeGuard() override;

  bool set_awake(bool on) override;

 private:
  bool held_ = false;
};

}  // namespace lwk
