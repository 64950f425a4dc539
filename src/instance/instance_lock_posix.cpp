#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "instance/instance_lock.h"

namespace lwk {

void InstanceLock::release() noexcept {
  if (handle_ == kNone) return;
  close(static_cast<int>(handle_));
  handle_ = kNone;
}

// The native build's counterpart. flock, unlike a record lock, belongs to the open
// file as LockFileEx belongs to the handle, so a second take fails even in the same
// process.
InstanceLockResult take_instance_lock(const std::filesystem::path& data_folder) {
  std::error_code ec;
  std::filesystem::create_directories(data_folder, ec);
  if (ec) return InstanceLockUnavailable{os_error(static_cast<uint32_t>(ec.value()))};

  const std::filesystem::path file = data_folder / "instance.lock";
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return InstanceLockUnavailable{os_error(static_cast<uint32_t>(errno))};

  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(fd);
  const int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) return InstanceLockBusy{};
  return InstanceLockUnavailable{os_error(static_cast<uint32_t>(error))};
}

}  // namespace lwk
