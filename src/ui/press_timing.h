#pragma once

#include <optional>

namespace lwk::ui {

// How long a control shows fully pressed after the last frame it was held or clicked,
// and how long it then takes to fade back.
inline constexpr double PRESS_HOLD_SECONDS = 0.14;
inline constexpr double PRESS_FADE_SECONDS = 0.12;

// One frame of the press memory of a widget: `stored` is the press-until time kept
// from earlier frames, `pressed_now` whether the pointer is held on the widget or it
// was clicked in this frame, `now` the input clock.
struct PressStep {
  float press = 0;
  std::optional<double> keep;  // the press-until time to store; absent: remove the entry
  std::optional<double> repaint_after;  // seconds until the next frame the fade needs
};

PressStep press_step(std::optional<double> stored, bool pressed_now, double now);

}  // namespace lwk::ui
