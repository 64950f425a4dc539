/*
 * Pins the move planner's random source and what it draws. A generator seeded with a fixed state
 * must give fixed outputs. draw_move_plan must give one exact plan for seed 42 and leave the
 * generator where random_wait carries on. For many seeds every plan must stay in bounds and return
 * to its start. The lower helpers pointer_path, round_half_even and seconds_to_duration are also
 * checked alone: how many draws a path uses, and how ties and out-of-range values round.
 */
#include "engine/move_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/split_mix64.h"

namespace lwk {
namespace {

using namespace std::chrono;

TEST(SplitMix64, ReproducesThePublishedSequenceFromStateZero) {
  SplitMix64 g{0};
  EXPECT_EQ(g.next_u64(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(g.next_u64(), 0x6E789E6AA1B965F4ULL);
  EXPECT_EQ(g.next_u64(), 0x06C45D188009454FULL);
  EXPECT_EQ(g.next_u64(), 0xF88BB8A8724C81ECULL);
  EXPECT_EQ(g.next_u64(), 0x1B39896A51A8749BULL);
}

// Exact equality is fine because a 53-bit integer times a power of two is exact in a double.
TEST(SplitMix64, UnitDrawKeepsTheTop53Bits) {
  SplitMix64 g{42};
  // First output of state 42 shifted right by 11, times 2^-53.
  EXPECT_EQ(g.next_unit(), 6679422623415661.0 * 0x1.0p-53);
}

// Expected values were worked out by hand from the drawing rules (a separate Python
// model of the generator, the waits and the Bezier paths), not taken from this code.
// Running in both builds, it also pins that both draw identical plans.
TEST(MovePlan, FixedSeedDrawsTheKnownPlanAndThenTheKnownWait) {
  SplitMix64 g{42};
  // The plan takes its draws from g, so g's state afterwards is part of what this test pins.
  const MovePlan plan = draw_move_plan(g);

  const auto step = [](int32_t dx, int32_t dy, int ms) { return PointerStep{milliseconds{ms}, dx, dy}; };
  MovePlan expected;
  expected.dx = 6;
  expected.dy = 10;
  // The out steps sum to the drawn offset (x 6, y 10), and the back steps below sum to (-6, -10),
  // as the bounds test requires for every seed.
  expected.out_path = {step(0, 0, 21), step(1, 0, 28), step(0, 1, 17), step(1, 0, 25), step(1, 1, 15),
                       step(1, 1, 19), step(1, 1, 29), step(0, 1, 16), step(1, 1, 17), step(0, 1, 25),
                       step(0, 1, 27), step(0, 1, 22), step(0, 1, 21), step(0, 0, 14)};
  expected.pause = milliseconds{73};
  expected.back_path = {step(0, 0, 21),   step(0, -1, 15),  step(0, -1, 15),  step(-1, -1, 16),
                        step(0, -1, 15),  step(-1, -2, 22), step(-1, -1, 13), step(-1, -1, 17),
                        step(-1, -1, 17), step(0, 0, 30),   step(-1, -1, 20), step(0, 0, 30)};
  EXPECT_EQ(plan, expected);

  // The draws continue where the plan left off.
  EXPECT_EQ(random_wait(3, g), nanoseconds{150'639'862'325});
  EXPECT_EQ(random_wait(1, g), nanoseconds{43'260'617'452});
}

TEST(RandomWait, FixedSeedGivesTheSameFractionOfEveryInterval) {
  struct Case {
    uint8_t minutes;
    int64_t nanos;
  };
  // Every case restarts from seed 42, so all four waits are the same fraction of their interval.
  // The four-minute value is one nanosecond below four times the one-minute value, so each
  // interval is scaled and rounded on its own.
  for (const Case c : {Case{1, 53'022'251'727}, Case{2, 106'044'503'454}, Case{3, 159'066'755'181},
                       Case{4, 212'089'006'907}}) {
    SplitMix64 g{42};
    EXPECT_EQ(random_wait(c.minutes, g), nanoseconds{c.nanos}) << int{c.minutes};
  }
}

TEST(RandomWait, StaysBetweenFiftyFivePercentAndTheWholeInterval) {
  for (uint8_t minutes = 1; minutes <= 4; ++minutes) {
    // Seeding with the minute count gives each interval its own sequence of 2000 draws.
    SplitMix64 g{minutes};
    for (int i = 0; i < 2000; ++i) {
      const nanoseconds w = random_wait(minutes, g);
      // 33 s per minute is 55% of the 60 s interval, the lower end of the range.
      EXPECT_GE(w, seconds{33 * minutes});
      EXPECT_LE(w, seconds{60 * minutes});
    }
  }
}

TEST(MovePlan, EveryPlanReturnsToItsStartWithinTheDrawnBounds) {
  for (uint64_t seed = 0; seed < 500; ++seed) {
    // Seed 0 gives state 0, and the multiplier spreads the other 499 seeds far apart.
    SplitMix64 g{seed * 0x1234567ULL};
    const MovePlan plan = draw_move_plan(g);
    SCOPED_TRACE(seed);
    // The larger of the two offset magnitudes must be from 3 to 14.
    EXPECT_GE(std::max(std::abs(plan.dx), std::abs(plan.dy)), 3);
    EXPECT_LE(std::max(std::abs(plan.dx), std::abs(plan.dy)), 14);
    EXPECT_GE(plan.pause, milliseconds{40});
    EXPECT_LE(plan.pause, milliseconds{120});

    const auto check_path = [](const std::vector<PointerStep>& path, int32_t want_dx, int32_t want_dy) {
      // 8 to 16 steps, the same range as 8 + draw % 9 in the draw-count test below.
      EXPECT_GE(path.size(), 8u);
      EXPECT_LE(path.size(), 16u);
      int32_t sum_x = 0, sum_y = 0;
      for (const PointerStep& s : path) {
        sum_x += s.dx;
        sum_y += s.dy;
        EXPECT_GE(s.delay, milliseconds{12});
        EXPECT_LE(s.delay, milliseconds{30});
      }
      EXPECT_EQ(sum_x, want_dx);
      EXPECT_EQ(sum_y, want_dy);
    };
    check_path(plan.out_path, plan.dx, plan.dy);
    // The back path must undo the out path exactly, so the pointer ends where it started.
    check_path(plan.back_path, -plan.dx, -plan.dy);
  }
}

TEST(PointerPath, PathFromAPointToItselfOnlyWaits) {
  SplitMix64 g{9};
  // Same start and end with a bend of 0.4: every step may only carry a delay.
  const auto path = pointer_path(g, {5, -7}, {5, -7}, 0.4);
  ASSERT_GE(path.size(), 8u);
  for (const PointerStep& s : path) {
    EXPECT_EQ(s.dx, 0);
    EXPECT_EQ(s.dy, 0);
  }
}

TEST(PointerPath, ConsumesOneDrawForTheCountAndOnePerStep) {
  SplitMix64 g{77};
  const auto path = pointer_path(g, {0, 0}, {10, 0}, 0.3);
  SplitMix64 replay{77};
  // One draw picks the step count as 8 plus a remainder of 0..8.
  const uint64_t n = 8 + replay.next_u64() % 9;
  ASSERT_EQ(path.size(), n);
  for (uint64_t i = 0; i < n; ++i) replay.next_u64();
  // Equal states show that the path used exactly one draw for the count plus one per step, and no
  // more.
  EXPECT_EQ(g.state(), replay.state());
}

TEST(RoundHalfEven, RoundsTiesToEvenAndSaturates) {
  struct Case {
    double in;
    int32_t out;
  };
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  // Ties go to the even neighbour (2.5 to 2, 3.5 to 4), 2147483646.6 rounds up to the int32
  // maximum, values beyond the range saturate, and NaN gives 0.
  for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0}, Case{2.4999, 2},
                       Case{-0.2, 0}, Case{1e12, kMax}, Case{-1e12, kMin}, Case{2147483646.6, kMax},
                       Case{std::numeric_limits<double>::infinity(), kMax}, Case{std::nan(""), 0}}) {
    EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
  }
}

TEST(SecondsToDuration, RoundsToTheNearestNanosecond) {
  // The extra 0.4 ns rounds down, so the result is 99 s exactly.
  EXPECT_EQ(seconds_to_duration(99.0000000004), nanoseconds{99'000'000'000});
  EXPECT_EQ(seconds_to_duration(1.0000000006), nanoseconds{1'000'000'001});
  EXPECT_EQ(seconds_to_duration(0.9999999999), nanoseconds{1'000'000'000});
  // The double nearest 2.5 ns lies just above it, though scaling it by 1e9 gives 2.5 exactly.
  EXPECT_EQ(seconds_to_duration(2.5e-9), nanoseconds{3});
  // An exact tie (1/1024 s is 976562.5 ns) goes to the even neighbour.
  EXPECT_EQ(seconds_to_duration(0x1.0p-10), nanoseconds{976'562});
  // Negative seconds clamp to zero rather than giving a negative duration.
  EXPECT_EQ(seconds_to_duration(-3.0), nanoseconds{0});
}

}  // namespace
}  // namespace lwk
