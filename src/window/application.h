#pragma once
// The interface between the window layer and the application it drives. Each frame the
// layer calls, in this order: raw_input_hook, logic, ui, save (when the auto-save
// interval has passed since the last save), clear_color (when the frame is drawn). When
// the window closes: save, then on_exit, once; then the application is destroyed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "window/window_handle.h"
#include "ui/context.h"
#include "ui/ui.h"
#include "ui/visuals.h"

namespace lwk::window {

// Straight (not premultiplied) red, green, blue and alpha, each 0..1.
struct ClearColor {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  friend bool operator==(const ClearColor&, const ClearColor&) = default;
};

class Application {
 public:
  virtual ~Application() = default;

  // Once per frame before ui; the context is the frame's.
  virtual void logic(ui::Context& ctx) { (void)ctx; }
  // Once per frame; `root` spans the window's client area, in points.
  virtual void ui(ui::Ui& root) = 0;
  // The layer keeps no stored state of its own, so this only marks the moments at which
  // an application with state would write it.
  virtual void save() {}
  virtual void on_exit() {}
  virtual std::chrono::nanoseconds auto_save_interval() const { return std::chrono::seconds(30); }
  // The colour the frame is cleared to before the meshes are drawn.
  virtual ClearColor clear_color(const ui::Visuals& visuals) const;
  // Whether the toolkit's memory (focus, animations) would outlive a restart; read once.
  virtual bool persist_memory() const { return true; }
  // Sees, and may change, the input of each frame before the toolkit does.
  virtual void raw_input_hook(ui::Context& ctx, ui::FrameInput& input) {
    (void)ctx;
    (void)input;
  }
};

// A message of the main window, as the window procedure received it.
struct NativeMessage {
  void* window = nullptr;  // HWND
  unsigned message = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
};

// Hooks into the main window's procedure and the end of each frame, for the parts of
// the program that need the window's messages (the notification-area icon's callbacks,
// accessibility clients' WM_GETOBJECT). Main thread only.
class WindowHooks {
 public:
  // Returns the message's result when it handled the message; otherwise the next hook
  // and then the layer see it.
  using MessageHook = std::function<std::optional<std::intptr_t>(const NativeMessage&)>;
  // Called after every frame with what the frame produced.
  using FrameHook = std::function<void(const ui::FrameOutput&, const WindowFacts&)>;

  // A hook under a name already in use replaces it.
  void add_message_hook(std::string name, MessageHook hook);
  void remove_message_hook(const std::string& name);
  void add_frame_hook(std::string name, FrameHook hook);
  void remove_frame_hook(const std::string& name);

  std::optional<std::intptr_t> dispatch(const NativeMessage& message) const;
  void frame_done(const ui::FrameOutput& output, const WindowFacts& facts) const;

 private:
  std::vector<std::pair<std::string, MessageHook>> message_hooks_;
  std::vector<std::pair<std::string, FrameHook>> frame_hooks_;
};

// What the application creator gets, once the main window exists.
struct CreationContext {
  ui::Context& ctx;
  std::shared_ptr<WindowHandle> window;
  void* native_window = nullptr;  // HWND
  WindowHooks& hooks;
};

using AppCreator = std::move_only_function<std::unique_ptr<Application>(CreationContext&)>;

}  // namespace lwk::window
