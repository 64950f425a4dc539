#include "engine/move_plan.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace lwk {

using namespace std::chrono;

int32_t round_half_even(double value) {
  if (std::isnan(value)) return 0;
  // nearbyint honours the default rounding mode, which is ties-to-even.
  const double rounded = std::nearbyint(value);
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

namespace {

// A 128-bit product in two words, so the exact scaling below needs no compiler extension.
struct Wide {
  uint64_t hi = 0;
  uint64_t lo = 0;
};

// m × 10^9 for m < 2^53, exactly.
Wide times_billion(uint64_t m) {
  const uint64_t low = (m & 0xFFFF'FFFFu) * 1'000'000'000u;  // < 2^62
  const uint64_t high = (m >> 32) * 1'000'000'000u;         // < 2^51, weighs 2^32
  const uint64_t lo = low + (high << 32);
  return Wide{(high >> 32) + (lo < low ? 1u : 0u), lo};
}

bool bit_at(Wide v, int k) { return k >= 64 ? ((v.hi >> (k - 64)) & 1u) != 0 : ((v.lo >> k) & 1u) != 0; }

bool any_bit_below(Wide v, int k) {
  if (k <= 0) return false;
  if (k < 64) return (v.lo & ((uint64_t{1} << k) - 1)) != 0;
  if (v.lo != 0) return true;
  return k > 64 && (v.hi & ((uint64_t{1} << (k - 64)) - 1)) != 0;
}

// v >> k for 0 < k < 128, when the result fits in 64 bits.
uint64_t shifted_right(Wide v, int k) {
  if (k >= 64) return v.hi >> (k - 64);
  return (v.lo >> k) | (v.hi << (64 - k));
}

}  // namespace

nanoseconds seconds_to_duration(double seconds) {
  if (!(seconds > 0)) return nanoseconds{0};
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  if (seconds >= static_cast<double>(kMax / 1'000'000'000 + 1)) return nanoseconds::max();
  // seconds = mantissa × 2^exponent exactly; scaled by 1e9 in 128-bit integers, so the
  // one rounding is the final one (scaling in double may land exactly on a half and
  // then round the wrong way).
  int exponent = 0;
  const double fraction = std::frexp(seconds, &exponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // at least 19: seconds < 2^34
  if (shift >= 128) return nanoseconds{0};
  const Wide scaled = times_billion(mantissa);
  uint64_t nanos = shifted_right(scaled, shift);
  // Round half to even: above half when the half bit and any lower bit are set.
  if (bit_at(scaled, shift - 1) && (any_bit_below(scaled, shift - 1) || (nanos & 1) != 0)) ++nanos;
  if (nanos > static_cast<uint64_t>(kMax)) return nanoseconds::max();
  return nanoseconds{static_cast<int64_t>(nanos)};
}

nanoseconds random_wait(uint8_t interval_minutes, SplitMix64& generator) {
  const int64_t interval_seconds = int64_t{interval_minutes} * 60;
  const nanoseconds lo = seconds_to_duration(static_cast<double>(interval_seconds) * 0.55);
  const nanoseconds span = seconds{interval_seconds} - lo;
  const double u = generator.next_unit();
  const double span_seconds = static_cast<double>(span.count() / 1'000'000'000) +
                              static_cast<double>(span.count() % 1'000'000'000) / 1e9;
  return lo + seconds_to_duration(span_seconds * u);
}

namespace {

nanoseconds step_delay(SplitMix64& generator) { return milliseconds{12 + generator.next_u64() % 19}; }

}  // namespace

std::vector<PointerStep> pointer_path(SplitMix64& generator, PointerPoint from, PointerPoint to, double curvature) {
  const uint64_t n = 8 + generator.next_u64() % 9;
  const double ax = from.x, ay = from.y, bx = to.x, by = to.y;
  const double dx = bx - ax, dy = by - ay;
  const double cx = ax + dx * 0.5 - curvature * dy;
  const double cy = ay + dy * 0.5 + curvature * dx;

  std::vector<PointerStep> steps;
  steps.reserve(n);
  PointerPoint prev = from;
  for (uint64_t k = 1; k < n; ++k) {
    const double t = static_cast<double>(k) / static_cast<double>(n);
    const double s = (3.0 - 2.0 * t) * t * t;
    const double r = 1.0 - s;
    const PointerPoint p{round_half_even(r * r * ax + 2.0 * r * s * cx + s * s * bx),
                         round_half_even(r * r * ay + 2.0 * r * s * cy + s * s * by)};
    steps.push_back({step_delay(generator), p.x - prev.x, p.y - prev.y});
    prev = p;
  }
  steps.push_back({step_delay(generator), to.x - prev.x, to.y - prev.y});
  return steps;
}

MovePlan draw_move_plan(SplitMix64& generator) {
  MovePlan plan;
  const double radius = 4.0 + 10.0 * generator.next_unit();
  const double angle = (2.0 * generator.next_unit()) * std::numbers::pi;
  plan.dx = round_half_even(radius * std::cos(angle));
  plan.dy = round_half_even(radius * std::sin(angle));
  const double side = generator.next_u64() % 2 == 1 ? 1.0 : -1.0;
  const double out_curvature = (0.2 + 0.3 * generator.next_unit()) * side;
  const double back_curvature = (0.2 + 0.3 * generator.next_unit()) * -side;
  plan.out_path = pointer_path(generator, {0, 0}, {plan.dx, plan.dy}, out_curvature);
  plan.pause = milliseconds{40 + generator.next_u64() % 81};
  plan.back_path = pointer_path(generator, {plan.dx, plan.dy}, {0, 0}, back_curvature);
  return plan;
}

}  // namespace lwk
