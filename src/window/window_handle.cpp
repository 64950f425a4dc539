/*
 * One mutex guards all of the handle's state. Other threads queue commands, deadlines, redraws and
 * clicks, and the loop takes them with take_pending while publishing facts, accessibility records
 * and stats back. Wakes go through the connection's callbacks, which are empty while disconnected.
 */
#include "window/window_handle.h"

#include <utility>

namespace lwk::window {

void WindowHandle::send(WindowCommand command) {
  std::lock_guard lock(mutex_);
  // Kept until take_pending, so that repaint requests still wake the loop while the window is
  // hidden (see wakes_for_repaint).
  if (command.kind == WindowCommand::Kind::PaintNextFrame) paint_next_ = true;
  commands_.push_back(command);
  // The callback runs with the mutex held, so it must not call back into this handle.
  if (connection_.wake_loop) connection_.wake_loop();
}

void WindowHandle::request_repaint_after(std::chrono::nanoseconds delay) {
  std::lock_guard lock(mutex_);
  const bool earlier = schedule_.request(Clock::now(), delay);
  // Only a deadline moved earlier wakes the loop, since a later or equal one leaves the current
  // wait correct; a hidden window with no PaintNextFrame pending is not woken.
  if (earlier && wakes_for_repaint() && connection_.wake_loop) connection_.wake_loop();
}

void WindowHandle::redraw() {
  std::lock_guard lock(mutex_);
  redraw_ = true;
  if (connection_.post_redraw) connection_.post_redraw();
}

void WindowHandle::post_accessibility_click(ui::Id id) {
  std::lock_guard lock(mutex_);
  accessibility_click_ = id;
  if (connection_.wake_loop) connection_.wake_loop();
}

WindowFacts WindowHandle::facts() const {
  std::lock_guard lock(mutex_);
  return facts_;
}

std::optional<PixelRect> WindowHandle::primary_monitor() const {
  std::lock_guard lock(mutex_);
  return facts_.primary_monitor;
}

std::vector<ui::AccessNode> WindowHandle::accessibility() const {
  std::lock_guard lock(mutex_);
  return accessibility_;
}

LoopStats WindowHandle::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

void* WindowHandle::native_window() const {
  std::lock_guard lock(mutex_);
  return connection_.native_window;
}

WindowHandle::Taken WindowHandle::take_pending() {
  std::lock_guard lock(mutex_);
  // Commands, redraw flag and click are taken and reset under one lock, so a racing send lands in
  // this batch or the next.
  Taken taken{std::exchange(commands_, {}), std::exchange(redraw_, false), std::exchange(accessibility_click_, {})};
  // The pending PaintNextFrame leaves together with its command.
  paint_next_ = false;
  return taken;
}

std::optional<WindowHandle::Clock::time_point> WindowHandle::repaint_deadline() const {
  std::lock_guard lock(mutex_);
  return schedule_.deadline();
}

bool WindowHandle::repaint_due(Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  return schedule_.due(now);
}

void WindowHandle::frame_started(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  schedule_.frame_started(now);
}

void WindowHandle::connect(Connection connection) {
  std::lock_guard lock(mutex_);
  connection_ = std::move(connection);
}

void WindowHandle::disconnect() {
  std::lock_guard lock(mutex_);
  connection_ = {};
}

void WindowHandle::set_facts(const WindowFacts& facts) {
  std::lock_guard lock(mutex_);
  facts_ = facts;
}

void WindowHandle::set_accessibility(std::vector<ui::AccessNode> nodes) {
  std::lock_guard lock(mutex_);
  accessibility_ = std::move(nodes);
}

void WindowHandle::update_stats(const std::function<void(LoopStats&)>& change) {
  std::lock_guard lock(mutex_);
  change(stats_);
}

}  // namespace lwk::window
