/*
 * Move assignment of the lock: closes any handle this one holds, then takes the other's.
 */
#include "instance/instance_lock.h"

namespace lwk {

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = std::exchange(other.handle_, kNone);
  }
  return *this;
}

}  // namespace lwk
