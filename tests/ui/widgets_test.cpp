#include "ui/widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ui_fixture.h"

namespace lwk::ui {
namespace {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, TextButtonIsTextPlus32WideRoundedUpUnlessTheMinimumIsLarger) {
  struct Case {
    const char* text;
    float min_width;
    float extra;  // expected width minus ceil(text width + 32); -1: the minimum rounded up
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {{"Move now", 0, 0}, {"Pause 30 min", nan, 0}, {"OK", 200.4f, -1}};
  for (const Case& c : cases) {
    Rect rect;
    frame(at(0), [&](Ui& ui) { rect = text_button(ui, c.text, ButtonStyle::Secondary, c.min_width).rect; });
    const float text = ctx.fonts().layout(c.text, {14, FontFamily::Strong}, {})->size.x;
    const float expected = c.extra < 0 ? std::ceil(c.min_width) : std::ceil(text + 32);
    EXPECT_EQ(rect.width(), expected) << c.text;
    EXPECT_EQ(rect.height(), 44) << c.text;
  }
}

TEST_F(WidgetTest, PointerClickNeedsPressAndReleaseOnTheWidget) {
  const Vec2 inside{20, 20};
  const Vec2 outside{400, 400};
  struct Step {
    std::optional<Vec2> pointer;
    bool down;
    bool clicked;
  };
  const std::vector<std::vector<Step>> scripts = {
      {{inside, false, false}, {inside, true, false}, {inside, false, true}},
      {{inside, false, false}, {inside, true, false}, {outside, false, false}},  // released elsewhere
      {{outside, true, false}, {inside, true, false}, {inside, false, false}},   // pressed elsewhere
  };
  for (std::size_t s = 0; s < scripts.size(); ++s) {
    double t = 10.0 * static_cast<double>(s);
    for (const Step& step : scripts[s]) {
      bool clicked = false;
      frame(at(t += 0.05, step.pointer, step.down), [&](Ui& ui) {
        clicked = text_button(ui, "Move now", ButtonStyle::Primary, 0).clicked;
      });
      EXPECT_EQ(clicked, step.clicked) << "script " << s << " at " << t;
    }
  }
}

TEST_F(WidgetTest, TabCyclesFocusAndSpaceClicksTheFocusedWidget) {
  std::vector<Response> r(3);
  const auto build = [&](Ui& ui) {
    r[0] = text_button(ui, "One", ButtonStyle::Secondary, 0);
    r[1] = toggle_switch(ui, false, "Two");
    r[2] = text_button(ui, "Three", ButtonStyle::Quiet, 0);
  };
  frame(at(0), build);
  FrameInput tab = at(0.1);
  tab.tab = true;
  frame(tab, build);
  EXPECT_TRUE(r[0].has_focus);
  frame(tab, build);
  EXPECT_TRUE(r[1].has_focus);
  FrameInput back = tab;
  back.shift = true;
  frame(back, build);
  frame(back, build);  // past the first: wraps to the last
  EXPECT_TRUE(r[2].has_focus);

  FrameInput space = at(0.2);
  space.activate = true;
  frame(space, build);
  EXPECT_TRUE(r[2].clicked);
  EXPECT_FALSE(r[0].clicked);

  frame(at(0.3, Vec2{600, 600}, true), build);  // a pointer press anywhere drops the focus
  EXPECT_FALSE(r[2].has_focus);
}

TEST_F(WidgetTest, AccessibilityActionClicksTheWidgetWithThatId) {
  Response first;
  frame(at(0), [&](Ui& ui) { first = text_button(ui, "Resume", ButtonStyle::Primary, 0); });
  FrameInput in = at(0.1);
  in.accessibility_click = first.id;
  bool clicked = false;
  frame(in, [&](Ui& ui) { clicked = text_button(ui, "Resume", ButtonStyle::Primary, 0).clicked; });
  EXPECT_TRUE(clicked);
}

TEST_F(WidgetTest, PressFeedbackAsksForFramesOnlyWhileItRuns) {
  const Vec2 p{20, 20};
  const auto build = [](Ui& ui) { text_button(ui, "Move now", ButtonStyle::Secondary, 0); };
  frame(at(0, p), build);
  frame(at(1, p, true), build);
  FrameOutput released = frame(at(1.05, p), build);
  ASSERT_TRUE(released.repaint_after.has_value());
  EXPECT_NEAR(*released.repaint_after, 0.14, 1e-9);  // the click restarts the hold
  FrameOutput fading = frame(at(1.25, p), build);
  ASSERT_TRUE(fading.repaint_after.has_value());
  EXPECT_EQ(*fading.repaint_after, 0.0);
  FrameOutput done = frame(at(1.5, p), build);
  EXPECT_FALSE(done.repaint_after.has_value());
  EXPECT_EQ(done.cursor, CursorIcon::PointingHand);
}

TEST_F(WidgetTest, StepperYieldsOneStepPerClickHoweverLongItIsHeld) {
  // The plus button lies 35 points left of the pair's right edge.
  const Vec2 plus{132 - 20, 20};
  std::vector<std::optional<int>> steps;
  const auto run = [&](FrameInput in) { frame(in, [&](Ui& ui) { steps.push_back(stepper_pair(ui, "3 min", "-", "+")); }); };
  run(at(0, plus));
  for (int i = 1; i <= 20; ++i) run(at(0.1 * i, plus, true));
  run(at(2.5, plus));
  run(at(2.6, plus));
  int total = 0;
  int clicks = 0;
  for (auto s : steps)
    if (s) total += *s, ++clicks;
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(total, 1);
}

TEST_F(WidgetTest, ClickOnTheSelectedSegmentStillYieldsItsValue) {
  const std::vector<SegmentItem> items = {{0, "English"}, {1, "Français"}};
  const Vec2 first{3 + 42, 20};
  std::optional<std::uint8_t> result;
  FrameOutput out;
  const auto run = [&](FrameInput in) {
    out = frame(in, [&](Ui& ui) { result = segmented_control(ui, items, 0, 84); });
  };
  run(at(0, first));
  run(at(0.1, first, true));
  run(at(0.2, first));
  EXPECT_EQ(result, std::optional<std::uint8_t>(0));
  ASSERT_EQ(out.accessibility.size(), 2u);
  EXPECT_EQ(out.accessibility[0].label, "English");
  EXPECT_EQ(out.accessibility[0].selected, true);
  EXPECT_EQ(out.accessibility[1].label, "Français");
  EXPECT_EQ(out.accessibility[1].selected, false);
}

TEST_F(WidgetTest, ToggleReportsItsStateAndAnimatesTheKnobOver150ms) {
  FrameOutput out = frame(at(0), [](Ui& ui) { toggle_switch(ui, false, "Active"); });
  ASSERT_EQ(out.accessibility.size(), 1u);
  EXPECT_EQ(out.accessibility[0].role, Role::Switch);
  EXPECT_EQ(out.accessibility[0].checked, false);
  EXPECT_FALSE(out.repaint_after.has_value());
  out = frame(at(1), [](Ui& ui) { toggle_switch(ui, true, "Active"); });
  EXPECT_EQ(out.accessibility[0].checked, true);
  EXPECT_EQ(out.repaint_after, std::optional<double>(0.0));
  out = frame(at(1.15), [](Ui& ui) { toggle_switch(ui, true, "Active"); });
  EXPECT_FALSE(out.repaint_after.has_value());
}

TEST_F(WidgetTest, TheRecordOfTheWidgetWithKeyboardFocusSaysSo) {
  const auto build = [](Ui& ui) {
    text_button(ui, "Move now", ButtonStyle::Primary, 0);
    toggle_switch(ui, true, "Active");
  };
  FrameOutput out = frame(at(0), build);
  ASSERT_EQ(out.accessibility.size(), 2u);
  EXPECT_FALSE(out.accessibility[0].focused);
  FrameInput tab = at(0.1);
  tab.tab = true;
  frame(tab, build);
  out = frame(tab, build);
  EXPECT_FALSE(out.accessibility[0].focused);
  EXPECT_TRUE(out.accessibility[1].focused);
  EXPECT_TRUE(out.accessibility[1].enabled);
}

}  // namespace
}  // namespace lwk::ui
