#include "ui/press_timing.h"

#include <algorithm>
#include <limits>

namespace lwk::ui {

PressStep press_step(std::optional<double> stored, bool pressed_now, double now) {
  std::optional<double> until = pressed_now ? std::optional(now + PRESS_HOLD_SECONDS) : stored;
  if (!until) return {};
  const double t = *until;
  // A press-until time further ahead than a fresh press would set comes from a clock
  // that jumped back: forget it rather than stay pressed.
  if (t - now > PRESS_HOLD_SECONDS + 1e-6) return {};

  PressStep step;
  if (now <= t) {
    step.press = 1;
  } else {
    step.press = std::clamp(static_cast<float>(1.0 - (now - t) / PRESS_FADE_SECONDS), 0.0f, 1.0f);
  }
  if (step.press <= std::numeric_limits<float>::min()) return {};
  step.keep = t;
  step.repaint_after = now < t ? t - now : 0.0;
  return step;
}

}  // namespace lwk::ui
