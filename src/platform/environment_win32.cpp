/*
 * Reads an environment variable through the wide-character API, growing the buffer until the value
 * fits, and converts the result to UTF-8.
 */
#include <windows.h>

#include "platform/environment.h"
#include "platform/text_win32.h"

namespace lwk {

std::optional<std::string> environment_variable(std::string_view name) {
  const std::wstring wide_name = to_wide(name);
  std::wstring value(64, L'\0');
  for (;;) {
    // Cleared so that a zero return for a set but empty value is not mistaken for an older error.
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(),
                                                 static_cast<DWORD>(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string{};
    }
    if (length < value.size()) {
      value.resize(length);
      return to_utf8(value);
    }
    value.resize(length);  // the size needed, with its terminator
  }
}

}  // namespace lwk
