#include <windows.h>

#include "platform/text_win32.h"
#include "platform/thread_name.h"

namespace lwk {

void set_current_thread_name(std::string_view name) {
  // Looked up at run time: the call exists only from Windows 10 1607 on, and the
  // MinGW headers do not declare it.
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto set_description = reinterpret_cast<SetDescription>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  if (set_description == nullptr) return;
  const std::wstring wide = to_wide(name);
  set_description(GetCurrentThread(), wide.c_str());
}

}  // namespace lwk
