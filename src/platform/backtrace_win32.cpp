/*
 * Builds backtraces on Windows: up to 62 return addresses from `CaptureStackBackTrace`, each
 * printed as the file name of the module holding it plus the offset into it, or as the bare
 * address when no module holds it.
 */
#include <windows.h>

#include <fmt/format.h>

#include "platform/backtrace.h"
#include "platform/text_win32.h"

namespace lwk {

std::string code_address_text(const void* address) {
  HMODULE module = nullptr;
  wchar_t path[MAX_PATH];
  // `FROM_ADDRESS` treats the pointer as an address inside a module; `UNCHANGED_REFCOUNT` takes no
  // reference, so nothing needs freeing.
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(address), &module) &&
      GetModuleFileNameW(module, path, MAX_PATH) != 0) {
    std::wstring_view name(path);
    // Only the file name is kept: "C:\\dir\\app.exe" becomes "app.exe".
    if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring_view::npos) name.remove_prefix(slash + 1);
    return fmt::format("{}+0x{:x}", to_utf8(name),
                       reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(module));
  }
  return fmt::format("0x{:x}", reinterpret_cast<uintptr_t>(address));
}

std::string capture_backtrace() {
  void* frames[62];
  // Skip this function.
  const USHORT count = CaptureStackBackTrace(1, 62, frames, nullptr);
  std::string out;
  for (USHORT i = 0; i < count; ++i) out += fmt::format("  {:2}: {}\n", i, code_address_text(frames[i]));
  return out;
}

}  // namespace lwk
