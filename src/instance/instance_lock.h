#pragma once
// The single-instance lock: an exclusive lock on "instance.lock" in the data folder,
// held through an open handle for the whole life of the first copy. Closing the
// handle, or the end of the process, releases it.

#include <cstdint>
#include <filesystem>
#include <utility>
#include <variant>

#include "platform/error.h"

namespace lwk {

// Owns the locked file's handle; movable, so the shared services can keep it and
// close it last.
class InstanceLock {
 public:
  InstanceLock() = default;
  explicit InstanceLock(std::intptr_t handle) : handle_(handle) {}
  InstanceLock(InstanceLock&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock() { release(); }

  bool held() const { return handle_ != kNone; }
  // Closes the handle, which releases the lock; a second call does nothing.
  void release() noexcept;

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;
};

// Another copy holds the lock.
struct InstanceLockBusy {};

// The lock could not be taken for another reason; the copy runs unguarded.
struct InstanceLockUnavailable {
  Error error;
};

using InstanceLockResult = std::variant<InstanceLock, InstanceLockBusy, InstanceLockUnavailable>;

InstanceLockResult take_instance_lock(const std::filesystem::path& data_folder);

}  // namespace lwk
