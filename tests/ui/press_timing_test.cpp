/*
 * Tests press_step, which turns the time a press is remembered until, whether the control is
 * pressed now, and the current time into a press amount, the value to keep, and when to repaint.
 * After release the control stays fully pressed for 0.14 s and then fades linearly over 0.12 s.
 * PressMemory feeds each frame's keep back in as the next frame's stored value, so the calls must
 * run in time order.
 */
#include "ui/press_timing.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lwk::ui {
namespace {

// Runs press_step frame by frame the way hover_factor keeps its memory.
struct PressMemory {
  std::optional<double> stored;
  // The stored value must be the one from the previous frame; skipping the write-back would lose
  // the hold.
  PressStep frame(double now, bool pressed_now) {
    PressStep s = press_step(stored, pressed_now, now);
    stored = s.keep;
    return s;
  }
};

TEST(PressTiming, ReleasedControlStaysPressedThenFadesLinearly) {
  struct Case {
    double now;
    float press;
    std::optional<double> repaint_after;
  };
  // The fade starts at 0.14, so at 0.20 it is (0.20 − 0.14) / 0.12 = 0.5 done (press 0.5), and at
  // 0.23 it is 0.75 done (press 0.25). At 0.10 the hold has 0.04 s left.
  const std::vector<Case> cases = {
      {0.10, 1.0f, 0.04},  // inside the 0.14 s hold
      {0.14, 1.0f, 0.0},   // hold ends: from now on every frame repaints
      {0.20, 0.5f, 0.0},   // half-way through the 0.12 s fade
      {0.23, 0.25f, 0.0},
  };
  for (const Case& c : cases) {
    PressMemory m;
    m.frame(0.0, true);
    const PressStep s = m.frame(c.now, false);
    EXPECT_NEAR(s.press, c.press, 1e-4) << "at " << c.now;
    ASSERT_TRUE(s.repaint_after.has_value()) << "at " << c.now;
    EXPECT_NEAR(*s.repaint_after, *c.repaint_after, 1e-9) << "at " << c.now;
  }
}

TEST(PressTiming, EntryIsRemovedWhenTheFadeEnds) {
  PressMemory m;
  m.frame(0.0, true);
  // 0.26 is exactly 0.14 + 0.12, the end of the fade.
  const PressStep s = m.frame(0.26, false);
  EXPECT_EQ(s.press, 0.0f);
  EXPECT_FALSE(m.stored.has_value());
  EXPECT_FALSE(s.repaint_after.has_value());
}

TEST(PressTiming, SecondClickRestartsTheHold) {
  PressMemory m;
  m.frame(0.0, true);
  // Still pressed at 0.1, so the hold now ends at 0.24 and the fade is half done at 0.30.
  m.frame(0.1, true);
  // Without the restart the first click would be half faded at 0.2.
  EXPECT_EQ(m.frame(0.2, false).press, 1.0f);
  EXPECT_EQ(m.frame(0.24, false).press, 1.0f);
  EXPECT_NEAR(m.frame(0.30, false).press, 0.5f, 1e-4);
}

TEST(PressTiming, HoldingKeepsFullyPressedAndFadeStartsAfterRelease) {
  PressMemory m;
  for (int i = 0; i <= 40; ++i) EXPECT_EQ(m.frame(i * 0.05, true).press, 1.0f) << "frame " << i;
  // The last pressed frame was at 2.0 (i = 40), so the hold lasts until 2.14.
  EXPECT_EQ(m.frame(2.14, false).press, 1.0f);
  EXPECT_NEAR(m.frame(2.20, false).press, 0.5f, 1e-4);
}

TEST(PressTiming, PressUntilTimeFromTheFutureIsForgotten) {
  // A stored time later than now is dropped rather than kept.
  const PressStep s = press_step(10.0, false, 0.0);
  EXPECT_EQ(s.press, 0.0f);
  EXPECT_FALSE(s.keep.has_value());
}

TEST(PressTiming, NothingStoredMeansNotPressedAndNoRepaint) {
  const PressStep s = press_step(std::nullopt, false, 5.0);
  EXPECT_EQ(s.press, 0.0f);
  EXPECT_FALSE(s.repaint_after.has_value());
}

}  // namespace
}  // namespace lwk::ui
