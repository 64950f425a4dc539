#pragma once
// A plain window on a thread of its own that answers WM_GETOBJECT through a provider,
// so that UI Automation clients on the test's thread can reach it by message.

#include <windows.h>

#include <future>
#include <memory>
#include <thread>

#include "accessibility/uia_provider_win32.h"

namespace lwk::accessibility::test {

class TestWindow {
 public:
  explicit TestWindow(std::shared_ptr<AccessBridge> bridge, const wchar_t* title = L"Accessibility test window") {
    std::promise<HWND> created;
    auto ready = created.get_future();
    thread_ = std::thread([this, bridge, title, &created] { run(bridge, title, created); });
    hwnd_ = ready.get();
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  ~TestWindow() {
    if (hwnd_) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    thread_.join();
  }

  HWND hwnd() const { return hwnd_; }
  // Only for calls on the window's thread or while no client is active.
  UiaProvider& provider() { return *provider_; }

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_GETOBJECT)
      if (const auto result = self->provider_->on_get_object(wparam, lparam)) return *result;
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }

  void run(std::shared_ptr<AccessBridge> bridge, const wchar_t* title, std::promise<HWND>& created) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LwkAccessibilityTestWindow";
    RegisterClassExW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW, 100, 50, 880, 640, nullptr, nullptr,
                                wc.hInstance, nullptr);
    if (hwnd) {
      provider_ = std::make_unique<UiaProvider>(hwnd, std::move(bridge));
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    created.set_value(hwnd);
    if (!hwnd) return;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    provider_.reset();
  }

  std::unique_ptr<UiaProvider> provider_;
  HWND hwnd_ = nullptr;
  std::thread thread_;
};

}  // namespace lwk::accessibility::test
