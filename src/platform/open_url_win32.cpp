/*
 * Opens an address through the shell on a thread of its own: the request moves to the heap, the
 * new thread takes ownership and frees it, and the caller closes its thread handle at once so that
 * nothing waits.
 */
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <memory>

#include "log/log.h"
#include "platform/error.h"
#include "platform/open_url.h"
#include "platform/text_win32.h"
#include "platform/thread_name.h"

namespace lwk {
namespace {

struct OpenRequest {
  std::wstring verb;
  std::wstring address;
};

DWORD WINAPI opener_thread(void* param) {
  // From here the thread owns the request; it is freed when the body returns.
  const std::unique_ptr<OpenRequest> request(static_cast<OpenRequest*>(param));
  set_current_thread_name("lwk-open");
  open_with_shell(request->verb, request->address);
  return 0;
}

}  // namespace

void open_with_shell(const std::wstring& verb, const std::wstring& address) {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ShellExecuteW(nullptr, verb.c_str(), address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // Balanced only when this call initialized COM; S_FALSE means it already was, which still needs
  // a matching CoUninitialize.
  if (init == S_OK || init == S_FALSE) CoUninitialize();
}

void open_url_detached(std::string_view address) {
  auto request = std::make_unique<OpenRequest>(OpenRequest{L"open", to_wide(address)});
  HANDLE thread = CreateThread(nullptr, 0, opener_thread, request.get(), 0, nullptr);
  if (thread == nullptr) {
    log::warn("Lullwick::platform", "the browser was not started ({})", os_error_text(GetLastError()));
    return;
  }
  // Handed over only once the thread exists; when CreateThread fails, the unique_ptr frees the
  // request instead.
  request.release();
  CloseHandle(thread);
}

}  // namespace lwk
