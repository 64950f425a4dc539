/*
 * Implements the file operations on Win32 handles, mapping system error codes to IoKind, including
 * the sharing and lock violations that other processes holding a file cause. Handles are held by a
 * guard that closes them on every return. Reading and writing share read, write and delete access,
 * so other programs may open, change or delete the file while it is open here.
 */
#include <windows.h>

#include "platform/file_system.h"
#include "platform/text_win32.h"

namespace lwk {
namespace {

// Both the missing-file and missing-folder codes count as NotFound; every code not listed is
// Other.
IoError win32_error(DWORD code) {
  IoKind kind = IoKind::Other;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      kind = IoKind::NotFound;
      break;
    case ERROR_ACCESS_DENIED:
      kind = IoKind::PermissionDenied;
      break;
    case ERROR_SHARING_VIOLATION:
      kind = IoKind::SharingViolation;
      break;
    case ERROR_LOCK_VIOLATION:
      kind = IoKind::LockViolation;
      break;
    default:
      break;
  }
  return IoError{kind, os_error(code)};
}

// Must run right after the failing call, before another call can change the thread's last error.
IoError last_error() { return win32_error(GetLastError()); }

// Closes the handle when the guard leaves scope, unless it holds INVALID_HANDLE_VALUE, which
// CreateFileW returns on failure.
struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// Not the virtual create_folders: a test's override must see one call per request.
std::expected<void, IoError> create_folder_chain(const std::filesystem::path& folder) {
  // An empty path has nothing to create and counts as success.
  if (folder.empty()) return {};
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  // An existing folder ends the climb; an existing file of that name does not, and
  // CreateDirectoryW below then fails.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  const std::filesystem::path parent = folder.parent_path();
  if (parent != folder && folder.has_relative_path()) {
    if (auto made = create_folder_chain(parent); !made) return made;
  }
  if (!CreateDirectoryW(folder.c_str(), nullptr)) {
    const DWORD code = GetLastError();
    // "Already exists" counts as success only when a folder now stands there, e.g. one made
    // meanwhile by another process; a file in its place fails with the original code.
    if (code != ERROR_ALREADY_EXISTS) return std::unexpected(win32_error(code));
    const DWORD now = GetFileAttributesW(folder.c_str());
    if (now == INVALID_FILE_ATTRIBUTES || !(now & FILE_ATTRIBUTE_DIRECTORY)) {
      return std::unexpected(win32_error(code));
    }
  }
  return {};
}

}  // namespace

std::optional<std::string> file_name_text(const std::filesystem::path& path) {
  if (!path.has_filename()) return std::nullopt;
  return to_utf8(path.filename().native());
}

std::string path_text(const std::filesystem::path& path) { return to_utf8(path.native()); }

std::expected<std::string, IoError> SystemFileSystem::read_file(const std::filesystem::path& path,
                                                                uint64_t max_bytes) {
  // OPEN_EXISTING makes a missing file fail with NotFound instead of creating it.
  Handle f{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) return std::unexpected(last_error());
  std::string text;
  char buffer[4096];
  for (;;) {
    DWORD n = 0;
    // A successful read of zero bytes marks the end of the file.
    if (!ReadFile(f.h, buffer, sizeof buffer, &n, nullptr)) return std::unexpected(last_error());
    if (n == 0) break;
    // Checked before appending, so no more than max_bytes are ever kept.
    if (text.size() + n > max_bytes) return std::unexpected(file_too_large(max_bytes));
    text.append(buffer, n);
  }
  return text;
}

bool SystemFileSystem::has_metadata(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) != 0;
}

std::expected<void, IoError> SystemFileSystem::copy_new(const std::filesystem::path& from,
                                                        const std::filesystem::path& to) {
  if (!CopyFileW(from.c_str(), to.c_str(), TRUE)) return std::unexpected(last_error());
  return {};
}

std::expected<void, IoError> SystemFileSystem::create_folders(const std::filesystem::path& folder) {
  return create_folder_chain(folder);
}

std::expected<void, IoError> SystemFileSystem::write_durably(const std::filesystem::path& path,
                                                             std::string_view bytes) {
  // CREATE_ALWAYS truncates an existing file or creates a new one.
  Handle f{CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) return std::unexpected(last_error());
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit count, so the bytes go out in chunks of at most 2^30 bytes: a 3 GiB
    // view takes three full chunks.
    const DWORD chunk = bytes.size() > 0x4000'0000 ? 0x4000'0000 : static_cast<DWORD>(bytes.size());
    DWORD n = 0;
    if (!WriteFile(f.h, bytes.data(), chunk, &n, nullptr)) return std::unexpected(last_error());
    // Advanced by the count actually written, so a short write is followed by the rest.
    bytes.remove_prefix(n);
  }
  // Pushes the system's cached bytes to disk before the handle is closed.
  if (!FlushFileBuffers(f.h)) return std::unexpected(last_error());
  const HANDLE h = f.h;
  // Taken from the guard so that CloseHandle runs once and its failure can be reported.
  f.h = INVALID_HANDLE_VALUE;
  if (!CloseHandle(h)) return std::unexpected(last_error());
  return {};
}

std::expected<void, IoError> SystemFileSystem::replace(const std::filesystem::path& from,
                                                       const std::filesystem::path& to) {
  // MOVEFILE_REPLACE_EXISTING lets the move overwrite `to`; without MOVEFILE_COPY_ALLOWED it
  // cannot move across volumes.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return std::unexpected(last_error());
  return {};
}

std::expected<void, IoError> SystemFileSystem::remove(const std::filesystem::path& path) {
  // DeleteFileW removes files, not folders.
  if (!DeleteFileW(path.c_str())) return std::unexpected(last_error());
  return {};
}

}  // namespace lwk
