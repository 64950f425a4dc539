#include <windows.h>

#include "platform/text_win32.h"
#include "platform/thread_name.h"

namespace lwk {
namespace {

// Looked up at run time: the calls exist only from Windows 10 1607 on, and the MinGW
// headers do not declare them.
template <typename Function>
Function kernel32_function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

}  // namespace

void set_current_thread_name(std::string_view name) {
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto set_description = kernel32_function<SetDescription>("SetThreadDescription");
  if (set_description == nullptr) return;
  const std::wstring wide = to_wide(name);
  set_description(GetCurrentThread(), wide.c_str());
}

std::optional<std::string> current_thread_name() {
  using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);
  static const auto get_description = kernel32_function<GetDescription>("GetThreadDescription");
  if (get_description == nullptr) return std::nullopt;
  PWSTR description = nullptr;
  if (FAILED(get_description(GetCurrentThread(), &description)) || description == nullptr) return std::nullopt;
  std::string name = to_utf8(description);
  LocalFree(description);
  if (name.empty()) return std::nullopt;
  return name;
}

}  // namespace lwk
