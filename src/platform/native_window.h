#pragma once
// The few things the App does to its main window directly, beside the window layer's
// commands: hide it at once, and show it with or without taking the keyboard focus.
// Windows gives the foreground to a program only under conditions, so the activating
// show uses the usual sequence of calls to get it. The results are ignored: a call that
// fails leaves the window as the layer's own commands made it.

namespace lwk {

// `window` is the native handle (HWND); null does nothing.
void hide_native_window(void* window);
void show_native_window(void* window, bool activate);

}  // namespace lwk
