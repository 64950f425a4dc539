/*
 * Looks up Win32 error messages with FormatMessageW and reads the calling thread's GetLastError.
 */
#include <windows.h>

#include <fmt/format.h>

#include "platform/error.h"
#include "platform/text_win32.h"

namespace lwk {

std::string os_error_text(uint32_t code) {
  wchar_t* buffer = nullptr;
  // The system allocates the buffer and picks the language (0); inserts are ignored because no
  // arguments are passed.
  const DWORD len = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message;
  if (len != 0 && buffer != nullptr) message.assign(buffer, len);
  // Released whenever it was allocated, before the text is trimmed and formatted.
  if (buffer != nullptr) LocalFree(buffer);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
  return fmt::format("{} (os error {})", to_utf8(message), code);
}

uint32_t last_os_error() { return GetLastError(); }

}  // namespace lwk
