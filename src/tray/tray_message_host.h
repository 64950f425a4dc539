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

namespace lwk {

struct HostMessage {
  void* window = nullptr;  // HWND
  unsigned message = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
};

class TrayMessageHost {
 public:
  // Returns the message's result when it handled the message.
  using Hook = std::function<std::optional<std::intptr_t>(const HostMessage&)>;

  virtual ~TrayMessageHost() = default;

  virtual void* window() const = 0;  // HWND; a top-level window, so that broadcasts reach it
  // Replaces the hook; an empty one removes it.
  virtual void set_hook(Hook hook) = 0;
};

// A top-level window that is never shown, with its own window class.
std::expected<std::unique_ptr<TrayMessageHost>, Error> make_hidden_message_host();

}  // namespace lwk
