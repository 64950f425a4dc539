#include <windows.h>
#include <shlobj.h>

#include "platform/system_paths.h"
#include "platform/text_win32.h"

namespace lwk {

std::expected<std::filesystem::path, Error> current_exe_path() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::unexpected(os_error(GetLastError()));
    if (n < buffer.size()) {
      buffer.resize(n);
      return std::filesystem::path(buffer);
    }
    if (buffer.size() >= 32768) return std::unexpected(os_error(ERROR_INSUFFICIENT_BUFFER));
    buffer.resize(buffer.size() * 2);
  }
}

std::expected<std::filesystem::path, Error> temp_folder() {
  std::wstring buffer(MAX_PATH + 1, L'\0');
  DWORD n = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n > buffer.size()) {
    buffer.resize(n);
    n = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  }
  if (n == 0 || n > buffer.size()) return std::unexpected(os_error(GetLastError()));
  buffer.resize(n);
  return std::filesystem::path(buffer);
}

std::optional<std::filesystem::path> profile_folder() {
  wchar_t* text = nullptr;
  std::optional<std::filesystem::path> out;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &text)) && text != nullptr) {
    out = std::filesystem::path(text);
  }
  CoTaskMemFree(text);
  return out;
}

std::expected<std::filesystem::path, Error> canonical_path(const std::filesystem::path& path) {
  // Backup semantics lets the same call open folders; no access right is needed to
  // ask for the final path.
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::unexpected(os_error(GetLastError()));
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  }
  const DWORD error = GetLastError();
  CloseHandle(h);
  if (n == 0 || n >= buffer.size()) return std::unexpected(os_error(error));
  buffer.resize(n);
  return std::filesystem::path(buffer);
}

std::string display_text(const std::filesystem::path& path) { return to_utf8(path.native()); }

}  // namespace lwk
