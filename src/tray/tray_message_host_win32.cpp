/*
 * Gives the tray a hidden top-level window when there is no main window. make_hidden_message_host
 * registers the window class, creates the window and stores the host's pointer in the window's
 * user data. The static procedure then finds the host there and passes each message to its hook
 * before falling back to default handling. The destructor clears that pointer before destroying
 * the window, so messages sent during destruction go straight to default handling.
 */
#include <windows.h>

#include "tray/tray_message_host.h"

namespace lwk {
namespace {

constexpr wchar_t kClassName[] = L"LullwickTrayHost";

class HiddenMessageHost final : public TrayMessageHost {
 public:
  ~HiddenMessageHost() override {
    if (window_ != nullptr) {
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      DestroyWindow(window_);
    }
  }

  void* window() const override { return window_; }
  void set_hook(Hook hook) override { hook_ = std::move(hook); }

  std::expected<void, Error> create() {
    // Not a message-only window: those miss the "TaskbarCreated" broadcast.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"Lullwick tray", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) return std::unexpected(call_failed("CreateWindowExW"));
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return {};
  }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* host = reinterpret_cast<HiddenMessageHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host != nullptr && host->hook_) {
      // A copy: the hook may replace itself while it runs (a menu choice that quits).
      const Hook hook = host->hook_;
      // A hook that returns no value leaves the message to DefWindowProcW.
      if (const auto result = hook(window::NativeMessage{window, message, wparam, lparam})) return *result;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

 private:
  HWND window_ = nullptr;
  Hook hook_;
};

std::expected<void, Error> register_class() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &HiddenMessageHost::procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClassName;
  // A second host in the same process finds the class already registered, and that is not an
  // error.
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return std::unexpected(call_failed("RegisterClassExW"));
  }
  return {};
}

}  // namespace

std::expected<std::unique_ptr<TrayMessageHost>, Error> make_hidden_message_host() {
  if (auto registered = register_class(); !registered) return std::unexpected(registered.error());
  auto host = std::make_unique<HiddenMessageHost>();
  if (auto created = host->create(); !created) return std::unexpected(created.error());
  return host;
}

}  // namespace lwk
