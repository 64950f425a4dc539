#pragma once
// The window operations the App needs, in two small interfaces so that its logic runs
// in tests without a window: what the main thread does to its window within a frame,
// and what any thread may ask of it. The program adapts the window layer to both.

#include <chrono>
#include <optional>

#include "ui/geometry.h"

namespace lwk {

// Main thread only, within a frame.
class AppWindow {
 public:
  virtual ~AppWindow() = default;

  // Commands of the window layer, carried out at the end of the frame.
  virtual void set_visible(bool visible) = 0;
  virtual void set_inner_size(ui::Vec2 size) = 0;
  virtual void set_outer_position(ui::Vec2 position) = 0;
  virtual void minimise() = 0;
  virtual void close() = 0;
  virtual void cancel_close() = 0;
  virtual void request_repaint_after(std::chrono::nanoseconds delay) = 0;

  // What the layer reports for this frame.
  virtual bool close_requested() const = 0;
  virtual std::optional<ui::Vec2> monitor_size() const = 0;
  virtual bool minimised() const = 0;

  // The native window itself: hidden at once, shown and brought to the front (restored
  // when minimised), or shown without taking the focus.
  virtual void hide_native() = 0;
  virtual void show_native(bool activate) = 0;
};

// Any thread.
class WindowRemote {
 public:
  virtual ~WindowRemote() = default;
  virtual void request_repaint() = 0;
  // The next frame is painted even though the window is hidden or minimised.
  virtual void paint_while_hidden() = 0;
};

}  // namespace lwk
