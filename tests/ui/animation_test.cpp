/*
 * Tests BoolAnimation. start_animation fixes the first value and time. animate_bool then moves
 * linearly toward its target over the given duration, reporting running until it arrives.
 */
#include "ui/animation.h"

#include <gtest/gtest.h>

namespace lwk::ui {
namespace {

TEST(BoolAnimation, FirstValueIsShownWithoutAnimating) {
  BoolAnimation a = start_animation(true, 3.0);
  const AnimationStep s = animate_bool(a, true, 3.0, 0.12f);
  EXPECT_EQ(s.value, 1.0f);
  EXPECT_FALSE(s.running);
}

TEST(BoolAnimation, MovesLinearlyOverTheDurationAndAsksForFramesUntilDone) {
  BoolAnimation a = start_animation(false, 0.0);
  animate_bool(a, true, 1.0, 0.2f);
  // 0.05 s into a 0.2 s run is a quarter of the way.
  const AnimationStep mid = animate_bool(a, true, 1.05, 0.2f);
  EXPECT_NEAR(mid.value, 0.25f, 1e-5);
  EXPECT_TRUE(mid.running);
  const AnimationStep end = animate_bool(a, true, 1.2, 0.2f);
  EXPECT_EQ(end.value, 1.0f);
  EXPECT_FALSE(end.running);
}

TEST(BoolAnimation, ReversingMidWayContinuesFromTheCurrentValue) {
  BoolAnimation a = start_animation(false, 0.0);
  animate_bool(a, true, 0.0, 0.1f);
  animate_bool(a, false, 0.06, 0.1f);  // reached 0.6, now heading back
  // Falling from 0.6 at one unit per 0.1 s, 0.02 s later gives 0.4.
  EXPECT_NEAR(animate_bool(a, false, 0.08, 0.1f).value, 0.4f, 1e-5);
}

}  // namespace
}  // namespace lwk::ui
