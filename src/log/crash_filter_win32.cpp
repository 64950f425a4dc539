#include <windows.h>

#include <fmt/format.h>

#include "log/panic_hook.h"
#include "platform/backtrace.h"

namespace lwk::detail {
namespace {

// The C++ runtime raises these while it looks for a handler of a thrown exception;
// one that escapes reaches the terminate handler, which reports it.
constexpr DWORD kGccThrow = 0x20474343;
constexpr DWORD kGccUnwind = 0x21474343;

LPTOP_LEVEL_EXCEPTION_FILTER g_previous_filter = nullptr;

LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  if (code != kGccThrow && code != kGccUnwind) {
    write_panic(code_address_text(info->ExceptionRecord->ExceptionAddress),
                fmt::format("unhandled exception 0x{:08X}", static_cast<unsigned>(code)));
  }
  return g_previous_filter != nullptr ? g_previous_filter(info) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void install_crash_filter() { g_previous_filter = SetUnhandledExceptionFilter(on_unhandled_exception); }

}  // namespace lwk::detail
