#pragma once
// The native main window: its creation from the options, the input its procedure
// gathers between frames, and what the loop asks of it (facts, commands).

#include <windows.h>

#include <deque>
#include <exception>
#include <expected>
#include <functional>
#include <optional>

#include "platform/error.h"
#include "window/application.h"
#include "window/window_handle.h"
#include "window/window_options.h"
#include "ui/context.h"

namespace lwk::window {

// Input between two frames. A second press, release, Tab or activation before a frame
// took the first starts a new snapshot, so that a quick click still gives the toolkit a
// frame with the button down and one with it up.
class InputQueue {
 public:
  ui::FrameInput& current() {
    changed_ = true;
    return current_;
  }
  void set_primary(bool down);
  void press_tab(bool shift);
  void press_activate();
  bool empty() const { return !changed_ && done_.empty(); }
  // The next frame's input; the pointer and button state carry over.
  ui::FrameInput take();

 private:
  void split();
  void start_next();

  std::deque<ui::FrameInput> done_;
  ui::FrameInput current_;
  bool base_down_ = false;  // the button state when `current_` began
  bool changed_ = false;
};

class MainWindow {
 public:
  static std::expected<std::unique_ptr<MainWindow>, Error> create(const WindowOptions& options, WindowHooks& hooks);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  float pixels_per_point() const;
  WindowFacts facts() const;
  bool visible() const { return IsWindowVisible(hwnd_) != FALSE; }
  bool minimized() const { return IsIconic(hwnd_) != FALSE; }
  SIZE client_pixels() const;

  void show_initially();
  void apply(const CommandPlan& plan);
  void set_cursor(ui::CursorIcon icon);

  InputQueue& input() { return input_; }
  // Something happened since the last frame that the window should be drawn for.
  bool take_wanted() { return std::exchange(wanted_, false); }
  bool take_close_request() { return std::exchange(close_requested_, false); }
  // The first exception that a message's handling threw, caught in the window procedure
  // (the system's frames around it must not unwind) and written to the log there.
  std::exception_ptr take_caught_exception() { return std::exchange(caught_, nullptr); }
  bool has_caught_exception() const { return caught_ != nullptr; }
  // Runs inside WM_ENDSESSION when the session ends: the process may be ended as soon
  // as that message returns.
  void on_session_end(std::function<void()> handler) { session_end_ = std::move(handler); }

 private:
  MainWindow(WindowHooks& hooks) : hooks_(hooks) {}
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void set_inner_size(ui::Vec2 size);
  void pointer_at(LPARAM lparam);

  WindowHooks& hooks_;
  HWND hwnd_ = nullptr;
  HICON icon_ = nullptr;
  DWORD style_ = 0;
  SIZE requested_outer_{0, 0};
  bool show_ = true;
  InputQueue input_;
  bool tracking_leave_ = false;
  char16_t high_surrogate_ = 0;
  ui::CursorIcon cursor_ = ui::CursorIcon::Default;
  bool wanted_ = true;
  bool close_requested_ = false;
  std::exception_ptr caught_;
  std::function<void()> session_end_;
};

}  // namespace lwk::window
