/*
 * Wraps a named Windows event. create makes an auto-reset event that starts unsignalled. signal
 * opens the event by name, possibly in another process, sets it and closes the handle. wait blocks
 * on the handle until it is signalled.
 */
#include <windows.h>

#include "instance/wake_event.h"
#include "platform/text_win32.h"

namespace lwk {

struct WakeEvent::State {
  HANDLE handle;
};

WakeEvent::WakeEvent(std::unique_ptr<State> state) : state_(std::move(state)) {}

WakeEvent::~WakeEvent() { CloseHandle(state_->handle); }

std::expected<std::shared_ptr<WakeEvent>, Error> WakeEvent::create(const std::string& name) {
  const std::wstring wide = to_wide(name);
  // If an event of that name already exists, this opens it instead of failing.
  HANDLE h = CreateEventW(nullptr, FALSE, FALSE, wide.c_str());
  if (h == nullptr) return std::unexpected(os_error(GetLastError()));
  return std::shared_ptr<WakeEvent>(new WakeEvent(std::make_unique<State>(State{h})));
}

void WakeEvent::set() noexcept { SetEvent(state_->handle); }

// Any result other than WAIT_OBJECT_0, such as WAIT_FAILED, gives false.
bool WakeEvent::wait() noexcept { return WaitForSingleObject(state_->handle, INFINITE) == WAIT_OBJECT_0; }

std::expected<void, Error> WakeEvent::signal(const std::string& name) {
  const std::wstring wide = to_wide(name);
  // Only EVENT_MODIFY_STATE is requested, which is enough for SetEvent.
  HANDLE h = OpenEventW(EVENT_MODIFY_STATE, FALSE, wide.c_str());
  if (h == nullptr) return std::unexpected(os_error(GetLastError()));
  const BOOL set = SetEvent(h);
  // The error is read before CloseHandle, which may change it.
  const DWORD error = GetLastError();
  CloseHandle(h);
  if (!set) return std::unexpected(os_error(error));
  return {};
}

}  // namespace lwk
