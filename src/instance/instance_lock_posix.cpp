#include <fcntl.h>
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

// The native build's counterpart, a POSIX record lock, so that code owning the lock
// builds and runs in both.
InstanceLockResult take_instance_lock(const std::filesystem::path& data_folder) {
  std::error_code ec;
  std::filesystem::create_directories(data_folder, ec);
  if (ec) return InstanceLockUnavailable{os_error(static_cast<uint32_t>(ec.value()))};

  const std::filesystem::path file = data_folder / "instance.lock";
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return InstanceLockUnavailable{os_error(static_cast<uint32_t>(errno))};

  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (fcntl(fd, F_SETLK, &whole) == 0) return InstanceLock(fd);
  const int error = errno;
  close(fd);
  if (error == EACCES || error == EAGAIN) return InstanceLockBusy{};
  return InstanceLockUnavailable{os_error(static_cast<uint32_t>(error))};
}

}  // namespace lwk
