/*
 * Shows the main window, first moving it to a pending recentred position; exchange clears that
 * area, so it applies once.
 */
#include "app/app.h"

namespace lwk {

void App::show_main_window(bool activate) {
  if (const auto area = std::exchange(recentre_area, std::nullopt)) {
    window->set_outer_position(recentred_position(*area, last_height));
  }
  window->set_visible(true);
  hide_on_first_frame = false;
  window->show_native(activate);
  window_shown->store(true);
  // A zero delay asks for a frame at once.
  window->request_repaint_after(std::chrono::nanoseconds::zero());
}

}  // namespace lwk
