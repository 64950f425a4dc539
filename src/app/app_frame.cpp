/*
 * Draws one frame: builds the view model from the App's state, applies the actions the views
 * returned, then resizes the window to its content and schedules the next repaint.
 */
#include <cmath>

#include "app/app.h"
#include "ui/local_time.h"
#include "ui/views/window_content.h"

namespace lwk {

void App::ui(ui::Ui& root) {
  // Only the first frame of a hidden start hides the window; the exchange clears the flag.
  if (std::exchange(hide_on_first_frame, false)) window->set_visible(false);

  const auto now = services.now();
  const WallTicks now_wall = wall_now();
  std::optional<float> available_height;
  // Keeps 90 points clear below the content; left empty when the monitor size is unknown or zero.
  if (const auto monitor = window->monitor_size(); monitor && monitor->y > 0) available_height = monitor->y - 90;

  const MainViewModel model{
      .available_height = available_height,
      .now = now,
      .engine_status = status,
      .format_time = format_local_hhmm,
      .now_wall = now_wall,
      .autostart_error = autostart_error ? std::optional<std::string_view>(*autostart_error) : std::nullopt,
      .release = release ? &*release : nullptr,
      .today = to_local(now_wall).date,
      .autostart_on = autostart_on,
      .changelog_shown = changelog_shown,
      .can_open_accessibility_settings = false,
      .engine_stopped = engine_dead,
      .language = language,
  };
  // Applied only once the whole window is laid out, in the order the views added them.
  const ui::WindowContent content = ui::draw_window_content(root, model);
  for (const UiAction& action : content.actions) apply_action(root.ctx(), action);

  const float height = content.wanted_height;
  // A change under one point keeps the size, so fractional layout jitter does not resize the
  // window each frame.
  if (std::fabs(height - last_height) >= 1) {
    last_height = height;
    window->set_inner_size({880, height});
  }
  // No timed repaint while hidden, minimised or without an engine.
  if (content.repaint_after && window_shown->load() && !window->minimised() && !engine_dead) {
    window->request_repaint_after(*content.repaint_after);
  }
}

}  // namespace lwk
