/*
 * Implements the file operations on POSIX descriptors and std::filesystem, mapping errno values to
 * IoKind so that callers can react to missing files and refused access. Descriptors are held by a
 * small guard that closes them on every return. Reads and writes loop over partial transfers and
 * retry when a signal interrupts them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/file_system.h"
#include "platform/utf8.h"

namespace lwk {
namespace {

// Only missing entries and refused access get a kind of their own; this mapping never yields
// SharingViolation or LockViolation, and every other code is Other.
IoError errno_error(int code) {
  IoKind kind = IoKind::Other;
  // ENOTDIR counts as not found: a component on the way is a file rather than a folder.
  if (code == ENOENT || code == ENOTDIR) kind = IoKind::NotFound;
  if (code == EACCES || code == EPERM) kind = IoKind::PermissionDenied;
  return IoError{kind, os_error(static_cast<uint32_t>(code))};
}

// Must run right after the failing call, before anything else can change errno.
IoError last_error() { return errno_error(errno); }

// Closes the descriptor on every path out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// write may take fewer bytes than asked, so the view is advanced by each count until it is empty;
// false leaves errno as the failing write set it.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> file_name_text(const std::filesystem::path& path) {
  if (!path.has_filename()) return std::nullopt;
  return replace_invalid_utf8(path.filename().native());
}

std::string path_text(const std::filesystem::path& path) { return replace_invalid_utf8(path.native()); }

std::expected<std::string, IoError> SystemFileSystem::read_file(const std::filesystem::path& path,
                                                                uint64_t max_bytes) {
  // O_CLOEXEC keeps the descriptor from being inherited by programs started with exec.
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) return std::unexpected(last_error());
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(last_error());
    }
    if (n == 0) break;
    // Checked before appending, so no more than max_bytes are kept: with a limit of 4096 and a
    // 5000-byte file, the second read of 904 bytes makes 5000 > 4096 and fails, while a file of
    // exactly 4096 bytes passes.
    if (text.size() + static_cast<uint64_t>(n) > max_bytes) return std::unexpected(file_too_large(max_bytes));
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

bool SystemFileSystem::has_metadata(const std::filesystem::path& path) {
  // stat follows symbolic links, so a link whose target is gone has no metadata.
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

std::expected<void, IoError> SystemFileSystem::copy_new(const std::filesystem::path& from,
                                                        const std::filesystem::path& to) {
  std::error_code ec;
  // copy_options::none makes copy_file fail when `to` already exists; the error code's value is
  // taken as an errno value.
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec);
  if (ec) return std::unexpected(errno_error(ec.value()));
  return {};
}

std::expected<void, IoError> SystemFileSystem::create_folders(const std::filesystem::path& folder) {
  std::error_code ec;
  // create_directories reports no error when the folder already exists.
  std::filesystem::create_directories(folder, ec);
  if (ec) return std::unexpected(errno_error(ec.value()));
  return {};
}

std::expected<void, IoError> SystemFileSystem::write_durably(const std::filesystem::path& path,
                                                             std::string_view bytes) {
  // The mode 0644 applies only to a newly created file, and the process umask still narrows it.
  Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  if (f.fd < 0) return std::unexpected(last_error());
  // fsync runs before close so that the bytes reach the disk; errno is read from whichever call
  // failed.
  if (!write_all(f.fd, bytes) || ::fsync(f.fd) != 0) return std::unexpected(last_error());
  const int fd = f.fd;
  // Taken from the guard so that close runs once and its failure can be reported, which the
  // destructor would drop.
  f.fd = -1;
  if (::close(fd) != 0) return std::unexpected(last_error());
  return {};
}

std::expected<void, IoError> SystemFileSystem::replace(const std::filesystem::path& from,
                                                       const std::filesystem::path& to) {
  // rename replaces an existing `to` in one step when both names are on the same file system.
  if (::rename(from.c_str(), to.c_str()) != 0) return std::unexpected(last_error());
  return {};
}

std::expected<void, IoError> SystemFileSystem::remove(const std::filesystem::path& path) {
  // unlink removes files, not folders.
  if (::unlink(path.c_str()) != 0) return std::unexpected(last_error());
  return {};
}

}  // namespace lwk
