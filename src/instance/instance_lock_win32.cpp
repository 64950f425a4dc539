/*
 * Takes the single-instance lock on Windows. It ensures the data folder exists, then opens or
 * creates the lock file with full sharing. Exclusivity comes only from a non-blocking LockFileEx
 * over the whole file. If that lock is refused, the handle is closed and the outcome becomes Busy
 * or Unavailable.
 */
#include <windows.h>
#include <shlobj.h>

#include "instance/instance_lock.h"

namespace lwk {

void InstanceLock::release() noexcept {
  if (handle_ == kNone) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

InstanceLockResult take_instance_lock(const std::filesystem::path& data_folder) {
  const int created = SHCreateDirectoryExW(nullptr, data_folder.c_str(), nullptr);
  // SHCreateDirectoryExW reports an existing folder as one of these two codes, so both count as
  // success.
  if (created != ERROR_SUCCESS && created != ERROR_ALREADY_EXISTS && created != ERROR_FILE_EXISTS) {
    return InstanceLockUnavailable{os_error(static_cast<uint32_t>(created))};
  }

  const std::filesystem::path file = data_folder / L"instance.lock";
  // The share flags let other copies open the file, so their failure shows up in LockFileEx rather
  // than here. OPEN_ALWAYS creates the file when it is missing.
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return InstanceLockUnavailable{os_error(GetLastError())};

  OVERLAPPED at{};
  // Both length halves at their maximum cover the whole range from offset 0. FAIL_IMMEDIATELY
  // makes a held lock fail at once instead of waiting.
  if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 0xFFFFFFFF, 0xFFFFFFFF, &at)) {
    return InstanceLock(reinterpret_cast<std::intptr_t>(h));
  }
  const DWORD error = GetLastError();
  CloseHandle(h);
  // A lock violation means another handle holds the range. Any other error leaves the copy
  // unguarded.
  if (error == ERROR_LOCK_VIOLATION) return InstanceLockBusy{};
  return InstanceLockUnavailable{os_error(error)};
}

}  // namespace lwk
