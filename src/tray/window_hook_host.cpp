/*
 * Lets the tray receive the main window's messages through the window layer's hooks under the name
 * "tray". Setting a hook adds it under that name, and an empty hook or the host's destruction
 * removes it.
 */
#include "tray/tray_message_host.h"

namespace lwk {
namespace {

class WindowHookHost final : public TrayMessageHost {
 public:
  WindowHookHost(window::WindowHooks& hooks, void* main_window) : hooks_(hooks), window_(main_window) {}
  ~WindowHookHost() override { hooks_.remove_message_hook(kHookName); }

  void* window() const override { return window_; }

  void set_hook(Hook hook) override {
    if (hook) {
      hooks_.add_message_hook(kHookName, std::move(hook));
    } else {
      hooks_.remove_message_hook(kHookName);
    }
  }

 private:
  static constexpr const char* kHookName = "tray";

  window::WindowHooks& hooks_;
  void* window_;
};

}  // namespace

std::unique_ptr<TrayMessageHost> make_window_hook_host(window::WindowHooks& hooks, void* main_window) {
  return std::make_unique<WindowHookHost>(hooks, main_window);
}

}  // namespace lwk
