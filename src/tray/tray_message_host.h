#pragma once
// The window whose procedure receives the notification area's callbacks. In the program
// it is the main window, through the window layer's message hooks; where there is no
// main window (tests, tools) a hidden window of the tray's own stands in. Main thread only.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "window/application.h"

namespace lwk {

class TrayMessageHost {
 public:
  // Returns the message's result when it handled the message.
  using Hook = window::WindowHooks::MessageHook;

  virtual ~TrayMessageHost() = default;

  virtual void* window() const = 0;  // HWND; a top-level window, so that broadcasts reach it
  // Replaces the hook; an empty one removes it.
  virtual void set_hook(Hook hook) = 0;
};

// A top-level window that is never shown, with its own window class.
std::expected<std::unique_ptr<TrayMessageHost>, Error> make_hidden_message_host();

// The main window, through the window layer's hooks, which must outlive the host.
std::unique_ptr<TrayMessageHost> make_window_hook_host(window::WindowHooks& hooks, void* main_window);

}  // namespace lwk
