#pragma once

namespace lwk::ui {

// A boolean animated linearly between 0 and 1. A value seen for the first time starts
// at its end without animating; a change of direction mid-way continues from where
// the value stands, so a quick hover in and out never jumps.
struct BoolAnimation {
  bool target = false;
  float value_at_toggle = 0;
  double toggle_time = 0;
};

struct AnimationStep {
  float value = 0;
  bool running = false;  // the caller needs another frame to reach the end
};

AnimationStep animate_bool(BoolAnimation& state, bool target, double now, float duration);
BoolAnimation start_animation(bool target, double now);

}  // namespace lwk::ui
