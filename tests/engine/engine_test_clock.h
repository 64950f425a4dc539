/*
 * Builds and advances EngineNow readings by hand for the state-machine tests, keeping the
 * monotonic, wall and local clocks in step.
 */
#pragma once
// A hand-driven clock reading for state-machine tests: all three clocks advance together.

#include <chrono>

#include "engine/engine_state.h"
#include "platform/calendar.h"

namespace lwk::test {

inline LocalDateTime local_plus(LocalDateTime t, std::chrono::nanoseconds d) {
  using namespace std::chrono;
  const nanoseconds total = seconds{t.second_of_day} + nanoseconds{t.nanos} + d;
  // Flooring keeps the remainder non-negative, so a negative d steps back whole days.
  const auto whole_days = floor<days>(total);
  const nanoseconds rest = total - whole_days;
  t.date = *add_days(t.date, whole_days.count());
  t.second_of_day = static_cast<uint32_t>(floor<seconds>(rest).count());
  t.nanos = static_cast<uint32_t>((rest - floor<seconds>(rest)).count());
  return t;
}

// Monday 2026-03-09 at 12:00 local, an arbitrary monotonic origin.
inline EngineNow test_now() {
  using namespace std::chrono;
  return EngineNow{steady_clock::time_point{hours{1000}}, WallTicks{134'000'000'000'000'000},
                   LocalDateTime{2026y / March / 9, 12 * 3600, 0}};
}

inline EngineNow advanced(EngineNow now, std::chrono::nanoseconds d) {
  now.instant += d;
  // Wall ticks are 100 ns each here, so 1 s adds 10,000,000 ticks.
  now.wall.ticks += d.count() / 100;
  now.local = local_plus(now.local, d);
  return now;
}

}  // namespace lwk::test
