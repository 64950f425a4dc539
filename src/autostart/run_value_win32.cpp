/*
 * Reads, writes and deletes the start-up value with the registry's wide-character calls,
 * converting to and from UTF-8 at the edges. Reads go through a fixed 2048-byte buffer. Writes
 * always store a REG_SZ that run_value_data builds from the executable's display text.
 */
#include <windows.h>

#include <string>

#include "autostart/run_entry.h"
#include "autostart/run_value.h"
#include "platform/system_paths.h"
#include "platform/text_win32.h"

namespace lwk {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Lullwick";
constexpr DWORD kBufferBytes = 2048;

}  // namespace

std::expected<std::string, uint32_t> read_run_value(uint32_t type_flags) {
  // 1024 wide characters. size tells RegGetValueW the capacity in bytes, and on success it holds
  // the bytes written, terminating NUL included.
  std::wstring buffer(kBufferBytes / sizeof(wchar_t), L'\0');
  DWORD size = kBufferBytes;
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, type_flags, nullptr, buffer.data(), &size);
  if (status != ERROR_SUCCESS) return std::unexpected(static_cast<uint32_t>(status));
  buffer.resize(size / sizeof(wchar_t));
  std::string text = to_utf8(buffer);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

std::expected<void, Error> write_run_value(const std::filesystem::path& exe_path) {
  const std::wstring data = to_wide(run_value_data(display_text(exe_path)));
  // The byte count includes the terminating NUL that REG_SZ data carries: a 20-character path text
  // gives 21 × 2 = 42 bytes.
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName, REG_SZ, data.c_str(), bytes);
  if (status != ERROR_SUCCESS) return std::unexpected(Error{registry_error_text("RegSetKeyValueW", status)});
  return {};
}

std::expected<void, Error> delete_run_value() {
  const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
  // A missing value counts as success, so switching autostart off twice reports no error.
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    return std::unexpected(Error{registry_error_text("RegDeleteKeyValueW", status)});
  }
  return {};
}

}  // namespace lwk
