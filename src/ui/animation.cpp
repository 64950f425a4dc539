/*
 * Moves a boolean's displayed value linearly toward its target, one full sweep per duration.
 */
#include "ui/animation.h"

#include <algorithm>

namespace lwk::ui {
namespace {

float value_at(const BoolAnimation& s, double now, float duration) {
  const float end = s.target ? 1.0f : 0.0f;
  const double elapsed = now - s.toggle_time;
  // Within a rounding error of the full duration counts as arrived.
  if (duration <= 0 || elapsed >= duration - 1e-6) return end;
  const float moved = static_cast<float>(elapsed / duration);
  // From the value at the toggle, the value moves by elapsed / duration. Toggled at 0.3 toward 1
  // with a duration of 0.2, it stands at 0.8 after 0.1 s.
  const float v = s.target ? s.value_at_toggle + moved : s.value_at_toggle - moved;
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

BoolAnimation start_animation(bool target, double now) {
  return BoolAnimation{target, target ? 1.0f : 0.0f, now};
}

AnimationStep animate_bool(BoolAnimation& state, bool target, double now, float duration) {
  if (target != state.target) {
    // The old motion is sampled at the moment of the change, so a reversal starts from the current
    // value.
    state.value_at_toggle = value_at(state, now, duration);
    state.target = target;
    state.toggle_time = now;
  }
  const float v = value_at(state, now, duration);
  return {v, v != (target ? 1.0f : 0.0f)};
}

}  // namespace lwk::ui
