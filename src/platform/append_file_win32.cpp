/*
 * Implements AppendFile on Windows over a `HANDLE` kept as an integer, with `INVALID_HANDLE_VALUE`
 * meaning none. Asking for `FILE_APPEND_DATA` without general write access makes every write land
 * at the end of the file. The share flags let other processes open, append to, rename or delete
 * the file while this handle stays open. Moves leave `kNoHandle` behind, so only one object closes
 * the handle.
 */
#include <windows.h>

#include <utility>

#include "platform/append_file.h"

namespace lwk {
namespace {

HANDLE as_handle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }
const intptr_t kNoHandle = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);

}  // namespace

std::expected<AppendFile, Error> AppendFile::open(const std::filesystem::path& path) {
  // `FILE_READ_ATTRIBUTES` is what `GetFileSizeEx` in `size` needs; `OPEN_ALWAYS` creates the file
  // when it is missing.
  const HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::unexpected(os_error(GetLastError()));
  return AppendFile(reinterpret_cast<intptr_t>(h));
}

AppendFile::AppendFile(AppendFile&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    // The self-move check keeps `close` from shutting the handle that is about to be kept.
    close();
    handle_ = std::exchange(other.handle_, kNoHandle);
  }
  return *this;
}

AppendFile::~AppendFile() { close(); }

void AppendFile::close() noexcept {
  if (handle_ != kNoHandle) CloseHandle(as_handle(handle_));
  handle_ = kNoHandle;
}

bool AppendFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // `WriteFile` takes a 32-bit count, so at most 1 GiB goes in one call; 3 GiB of bytes take
    // three calls.
    const DWORD chunk = bytes.size() > 0x4000'0000 ? 0x4000'0000 : static_cast<DWORD>(bytes.size());
    DWORD n = 0;
    if (!WriteFile(as_handle(handle_), bytes.data(), chunk, &n, nullptr)) return false;
    // `n` may be less than `chunk`; the loop writes the rest.
    bytes.remove_prefix(n);
  }
  return true;
}

std::optional<uint64_t> AppendFile::size() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(as_handle(handle_), &size)) return std::nullopt;
  return static_cast<uint64_t>(size.QuadPart);
}

std::optional<uint64_t> file_size(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // The size comes in two 32-bit halves; e.g. high 1 and low 16 give 4,294,967,312.
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace lwk
