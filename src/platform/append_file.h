#pragma once
// A file opened for appending and shared for reading, writing and deleting, so that a
// second copy of the program can add to it and a running copy can rename it away.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/error.h"

namespace lwk {

class AppendFile {
 public:
  // Opens `path` for appending, creating it when missing.
  static std::expected<AppendFile, Error> open(const std::filesystem::path& path);

  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  // Writes all bytes at the end of the file; false on any failure.
  bool write(std::string_view bytes);
  // The file's size from its metadata.
  std::optional<uint64_t> size() const;

 private:
  explicit AppendFile(intptr_t handle) : handle_(handle) {}
  void close() noexcept;

  intptr_t handle_;
};

// The size of the file at `path` from its metadata; nothing when it cannot be read.
std::optional<uint64_t> file_size(const std::filesystem::path& path);

}  // namespace lwk
