#include <windows.h>

#include <fmt/format.h>

#include "log/panic_hook.h"
#include "platform/text_win32.h"

namespace lwk::detail {
namespace {

// The C++ runtime raises these while it looks for a handler of a thrown exception;
// one that escapes reaches the terminate handler, which reports it.
constexpr DWORD kGccThrow = 0x20474343;
constexpr DWORD kGccUnwind = 0x21474343;

LPTOP_LEVEL_EXCEPTION_FILTER g_previous_filter = nullptr;

std::string address_text(const void* address) {
  HMODULE module = nullptr;
  wchar_t path[MAX_PATH];
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(address), &module) &&
      GetModuleFileNameW(module, path, MAX_PATH) != 0) {
    std::wstring_view name(path);
    if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring_view::npos) name.remove_prefix(slash + 1);
    return fmt::format("{}+0x{:x}", to_utf8(name),
                       reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(module));
  }
  return fmt::format("0x{:x}", reinterpret_cast<uintptr_t>(address));
}

LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  if (code != kGccThrow && code != kGccUnwind) {
    write_panic(address_text(info->ExceptionRecord->ExceptionAddress),
                fmt::format("unhandled exception 0x{:08X}", static_cast<unsigned>(code)));
  }
  return g_previous_filter != nullptr ? g_previous_filter(info) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void install_crash_filter() { g_previous_filter = SetUnhandledExceptionFilter(on_unhandled_exception); }

}  // namespace lwk::detail
