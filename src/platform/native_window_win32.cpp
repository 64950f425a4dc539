#include <windows.h>

#include "platform/native_window.h"

namespace lwk {

void hide_native_window(void* window) {
  if (window != nullptr) ShowWindow(static_cast<HWND>(window), SW_HIDE);
}

void show_native_window(void* window, bool activate) {
  const auto hwnd = static_cast<HWND>(window);
  if (hwnd == nullptr) return;
  if (!activate) {
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return;
  }
  ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
  if (GetForegroundWindow() == hwnd) return;
  BringWindowToTop(hwnd);
  const DWORD this_thread = GetCurrentThreadId();
  const HWND foreground = GetForegroundWindow();
  const DWORD foreground_thread = foreground != nullptr ? GetWindowThreadProcessId(foreground, nullptr) : 0;
  // Attaching input to a hung window's thread would hang this one with it.
  if (foreground == nullptr || foreground_thread == 0 || foreground_thread == this_thread ||
      IsHungAppWindow(foreground)) {
    SetForegroundWindow(hwnd);
    return;
  }
  // Sharing the foreground thread's input state lets this thread take the foreground.
  AttachThreadInput(this_thread, foreground_thread, TRUE);
  SetForegroundWindow(hwnd);
  AttachThreadInput(this_thread, foreground_thread, FALSE);
}

}  // namespace lwk
