#pragma once
// The few file operations whose behaviour differs per platform and that callers must
// be able to see fail: reading a whole file (up to a size), writing one durably, replacing one file
// by another, copying without overwriting. Tests derive from SystemFileSystem and
// override one operation to make it fail. The waits between retries go through here
// too, so that tests need not sleep.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace lwk {

// What a caller may want to react to; everything else is Other.
enum class IoKind : uint8_t { NotFound, PermissionDenied, SharingViolation, LockViolation, TooLarge, Other };

struct IoError {
  IoKind kind = IoKind::Other;
  Error error;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // A file longer than `max_bytes` fails with TooLarge, after reading no more than that.
  virtual std::expected<std::string, IoError> read_file(const std::filesystem::path& path, uint64_t max_bytes) = 0;
  // Whether the file's metadata can be read; a name counts as taken when it can.
  virtual bool has_metadata(const std::filesystem::path& path) = 0;
  // Copies `from` to `to`; fails when `to` exists.
  virtual std::expected<void, IoError> copy_new(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual std::expected<void, IoError> create_folders(const std::filesystem::path& folder) = 0;
  // Creates or truncates `path` (shared for reading, writing and deleting), writes
  // `bytes`, flushes them to disk and closes it.
  virtual std::expected<void, IoError> write_durably(const std::filesystem::path& path, std::string_view bytes) = 0;
  // Renames `from` over `to`, replacing it.
  virtual std::expected<void, IoError> replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual std::expected<void, IoError> remove(const std::filesystem::path& path) = 0;
  virtual void sleep_for(std::chrono::nanoseconds duration) = 0;
};

// The real operations of the platform the program runs on.
class SystemFileSystem : public FileSystem {
 public:
  std::expected<std::string, IoError> read_file(const std::filesystem::path& path, uint64_t max_bytes) override;
  bool has_metadata(const std::filesystem::path& path) override;
  std::expected<void, IoError> copy_new(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::expected<void, IoError> create_folders(const std::filesystem::path& folder) override;
  std::expected<void, IoError> write_durably(const std::filesystem::path& path, std::string_view bytes) override;
  std::expected<void, IoError> replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::expected<void, IoError> remove(const std::filesystem::path& path) override;
  void sleep_for(std::chrono::nanoseconds duration) override;
};

std::shared_ptr<FileSystem> system_file_system();

// The error of a read refused for the file's size.
IoError file_too_large(uint64_t max_bytes);

// A path's file name as UTF-8 text, invalid characters replaced; nothing when the
// path has no file name.
std::optional<std::string> file_name_text(const std::filesystem::path& path);

// A whole path as UTF-8 text for messages, invalid characters replaced.
std::string path_text(const std::filesystem::path& path);

}  // namespace lwk
