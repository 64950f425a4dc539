/*
 * Implements AppendFile on POSIX over a file descriptor kept in `handle_`, with -1 meaning none.
 * `O_APPEND` makes every write land at the current end, so writers in several processes add to the
 * file rather than overwrite one another. Moves hand the descriptor over and leave -1 behind, so
 * only one object ever closes it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/append_file.h"

namespace lwk {

std::expected<AppendFile, Error> AppendFile::open(const std::filesystem::path& path) {
  // `O_CLOEXEC` keeps the descriptor out of child processes; 0644 applies only when the file is
  // created, less the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::unexpected(os_error(last_os_error()));
  return AppendFile(fd);
}

AppendFile::AppendFile(AppendFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  // Without the self-move check, `close` would shut the very descriptor about to be kept.
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

AppendFile::~AppendFile() { close(); }

void AppendFile::close() noexcept {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

bool AppendFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (n < 0) {
      // A signal before any byte was written: retry.
      if (errno == EINTR) continue;
      return false;
    }
    // A short write is normal; the loop goes on with the bytes left.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::optional<uint64_t> AppendFile::size() const {
  struct stat st{};
  if (::fstat(static_cast<int>(handle_), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

std::optional<uint64_t> file_size(const std::filesystem::path& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

}  // namespace lwk
