#pragma once
// Keeps the system and the display awake while the engine runs. Destroying a guard that
// holds a request releases it, so the request never outlives the engine thread.

namespace lwk {

class AwakeGuard {
 public:
  virtual ~AwakeGuard() = default;

  // Whether a keep-awake request is in force afterwards: false after a release and
  // after a refused request. Every call reaches the system, even when nothing changes.
  virtual bool set_awake(bool on) = 0;
};

}  // namespace lwk
