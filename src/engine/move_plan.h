#pragma once
// The engine's random decisions: the wait before each timer move and the shape of a
// move, a short loop of a few pixels out along one eased quadratic Bezier curve and
// back along another. Every draw comes from the given generator in a fixed order, so a
// seed fixes the waits and plans exactly.

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/split_mix64.h"

namespace lwk {

struct PointerPoint {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const PointerPoint&) const = default;
};

// A relative move by (dx, dy) followed by a wait of `delay`.
struct PointerStep {
  std::chrono::nanoseconds delay{};
  int32_t dx = 0;
  int32_t dy = 0;

  bool operator==(const PointerStep&) const = default;
};

struct MovePlan {
  int32_t dx = 0;  // the turning point, relative to the start
  int32_t dy = 0;
  std::vector<PointerStep> out_path;  // (0, 0) to (dx, dy)
  std::chrono::nanoseconds pause{};   // between the two halves
  std::vector<PointerStep> back_path;  // (dx, dy) back to (0, 0)

  bool operator==(const MovePlan&) const = default;
};

// Nearest integer, ties to even, saturated to the i32 range; NaN gives 0.
int32_t round_half_even(double value);

// A non-negative number of seconds as a duration, rounded to the nearest nanosecond
// and saturated at the largest duration.
std::chrono::nanoseconds seconds_to_duration(double seconds);

// Between 0.55 and 1.0 times the interval.
std::chrono::nanoseconds random_wait(uint8_t interval_minutes, SplitMix64& generator);

// 8 to 16 steps from `from` to `to` along a curve bowed sideways by `curvature` times
// the chord; the steps always sum to exactly to − from.
std::vector<PointerStep> pointer_path(SplitMix64& generator, PointerPoint from, PointerPoint to, double curvature);

MovePlan draw_move_plan(SplitMix64& generator);

}  // namespace lwk
