#include <windows.h>

#include <cstddef>
#include <vector>

#include "platform/terminal.h"
#include "platform/text_win32.h"

namespace lwk {

bool stderr_is_terminal() {
  const HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (GetConsoleMode(h, &mode)) return true;
  if (GetFileType(h) != FILE_TYPE_PIPE) return false;
  std::vector<std::byte> buffer(sizeof(FILE_NAME_INFO) + MAX_PATH * sizeof(wchar_t));
  if (!GetFileInformationByHandleEx(h, FileNameInfo, buffer.data(), static_cast<DWORD>(buffer.size()))) return false;
  const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
  const std::wstring_view name(info->FileName, info->FileNameLength / sizeof(wchar_t));
  return is_msys_or_cygwin_terminal_pipe(to_utf8(name));
}

}  // namespace lwk
