#pragma once
// The thread-safe side of the main window: any thread may send commands, ask for
// repaints (at once or after a delay), wake the hidden window and read the window's
// facts of the last frame. The toolkit context is not thread-safe; this is the way in
// from other threads. The event loop connects it to the real window; a handle that is
// not connected (native tests) only records what it is asked.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "window/repaint_schedule.h"
#include "window/window_command.h"
#include "ui/access.h"
#include "ui/geometry.h"
#include "ui/id.h"

namespace lwk::window {

// A rectangle in physical pixels of the virtual screen.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What the layer knows of the window, refreshed before every frame and when the window
// is created (before the application exists).
struct WindowFacts {
  float pixels_per_point = 1;
  ui::Vec2 inner_size;                       // points
  std::optional<ui::Vec2> outer_position;    // points
  std::optional<ui::Vec2> monitor_size;      // points: the monitor the window is on
  std::optional<PixelRect> primary_monitor;  // the primary monitor's whole rectangle
  PixelRect client_area;                     // the client area on the screen
  bool visible = false;
  bool minimized = false;
  bool focused = false;
  bool close_requested = false;  // in this frame: the application may cancel it
  std::uint64_t frame = 0;       // number of the frame the facts belong to

  friend bool operator==(const WindowFacts&, const WindowFacts&) = default;
};

// Counters that tests and benches read to see what the loop did.
struct LoopStats {
  std::uint64_t iterations = 0;  // returns from the message wait
  std::uint64_t frames = 0;      // frames run (logic and ui)
  std::uint64_t presented = 0;   // frames drawn to the screen
  std::uint64_t devices_created = 0;
  bool has_device = false;  // a Direct3D device and swap chain exist now
  bool waiting = false;     // the loop sleeps in the message wait now

  friend bool operator==(const LoopStats&, const LoopStats&) = default;
};

class WindowHandle {
 public:
  using Clock = RepaintSchedule::Clock;

  WindowHandle() = default;
  WindowHandle(const WindowHandle&) = delete;
  WindowHandle& operator=(const WindowHandle&) = delete;

  // --- Any thread.
  void send(WindowCommand command);
  void request_repaint() { request_repaint_after(std::chrono::nanoseconds(0)); }
  void request_repaint_after(std::chrono::nanoseconds delay);
  // Marks a redraw as asked and makes the event loop wake up even while the window is
  // hidden (an internal paint message). With a PaintNextFrame command before it, the
  // hidden window then runs exactly one frame.
  void redraw();
  // A click on the widget `id` in the next frame, as if the pointer had clicked it: the
  // way in for accessibility clients.
  void post_accessibility_click(ui::Id id);

  WindowFacts facts() const;
  std::optional<PixelRect> primary_monitor() const;
  // The accessibility records of the last frame that ran.
  std::vector<ui::AccessNode> accessibility() const;
  LoopStats stats() const;
  // The native window (HWND) while it exists, else null.
  void* native_window() const;

  // --- The event loop's side (main thread), and what native tests inspect.
  struct Taken {
    std::vector<WindowCommand> commands;
    bool redraw = false;
    std::optional<ui::Id> accessibility_click;
  };
  Taken take_pending();
  std::optional<Clock::time_point> repaint_deadline() const;
  bool repaint_due(Clock::time_point now) const;
  void frame_started(Clock::time_point now);

  struct Connection {
    void* native_window = nullptr;
    std::function<void()> wake_loop;    // any thread: make the message wait return
    std::function<void()> post_redraw;  // any thread: an internal paint message
  };
  void connect(Connection connection);
  void disconnect();  // the window is gone: later requests wake nothing
  void set_facts(const WindowFacts& facts);
  void set_accessibility(std::vector<ui::AccessNode> nodes);
  void update_stats(const std::function<void(LoopStats&)>& change);

 private:
  // Frames of a hidden window run only on a wake, so a repaint request alone does not
  // need to wake the loop then.
  bool wakes_for_repaint() const { return facts_.visible || paint_next_; }

  mutable std::mutex mutex_;
  Connection connection_;
  std::vector<WindowCommand> commands_;
  RepaintSchedule schedule_;
  bool redraw_ = false;
  bool paint_next_ = false;
  std::optional<ui::Id> accessibility_click_;
  WindowFacts facts_;
  std::vector<ui::AccessNode> accessibility_;
  LoopStats stats_;
};

}  // namespace lwk::window
