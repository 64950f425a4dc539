#pragma once
// The App's window interfaces on the real window layer: commands and repaints go
// through the layer's thread-safe handle, the frame's facts come from it, and the
// direct hide and show act on the native window.

#include <memory>

#include "app/app_window.h"
#include "window/window_handle.h"

namespace lwk {

class LayerWindow final : public AppWindow, public WindowRemote {
 public:
  LayerWindow(std::shared_ptr<window::WindowHandle> handle, void* native_window)
      : handle_(std::move(handle)), native_window_(native_window) {}

  void set_visible(bool visible) override { handle_->send(window::WindowCommand::visible(visible)); }
  void set_inner_size(ui::Vec2 size) override { handle_->send(window::WindowCommand::inner_size(size)); }
  void set_outer_position(ui::Vec2 position) override {
    handle_->send(window::WindowCommand::outer_position(position));
  }
  void minimise() override { handle_->send(window::WindowCommand::minimize()); }
  void close() override { handle_->send(window::WindowCommand::close()); }
  void cancel_close() override { handle_->send(window::WindowCommand::cancel_close()); }
  void request_repaint_after(std::chrono::nanoseconds delay) override { handle_->request_repaint_after(delay); }

  bool close_requested() const override { return handle_->facts().close_requested; }
  std::optional<ui::Vec2> monitor_size() const override { return handle_->facts().monitor_size; }
  bool minimised() const override { return handle_->facts().minimized; }

  void hide_native() override;
  void show_native(bool activate) override;

  void request_repaint() override { handle_->request_repaint(); }
  void paint_while_hidden() override { handle_->send(window::WindowCommand::paint_next_frame()); }

 private:
  std::shared_ptr<window::WindowHandle> handle_;
  void* native_window_;
};

}  // namespace lwk
