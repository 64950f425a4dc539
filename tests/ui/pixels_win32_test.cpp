/*
 * Renders themed widgets offscreen into a 200 × 100 image and checks colours at chosen pixels
 * against the Pearl and Graphite palettes. The PixelTest fixture makes a FrameHarness, installs
 * fonts and theme styles and selects Pearl. render() runs one frame with a build callback and
 * returns its pixels. The harness's context persists across frames, so tests that depend on
 * animation, hover or focus render earlier frames at earlier times before the frame they sample.
 * Sample points come from the widget geometry noted at each test, and tolerances allow for
 * antialiasing and gradient rounding.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "ui/card.h"
#include "ui/frame_harness_win32.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace lwk::ui {
namespace {

// Renders frames with WARP and reads their pixels back.
class PixelTest : public ::testing::Test {
 protected:
  // ASSERT_TRUE inside SetUp stops the test before any test body uses a missing harness. Pearl is
  // chosen so the expectations below can use PEARL.
  void SetUp() override {
    auto h = FrameHarness::create({200, 100});
    ASSERT_TRUE(h) << h.error().text;
    harness = std::move(*h);
    install_fonts(harness->ctx());
    install_theme_styles(harness->ctx());
    apply_theme_preference(harness->ctx(), Theme::Pearl);
  }

  // A failed frame is recorded as a test failure and yields an empty RgbaImage, so the test runs
  // on instead of dereferencing an error.
  RgbaImage render(FrameInput in, const std::function<void(Ui&)>& build) {
    auto image = harness->frame(in, build);
    EXPECT_TRUE(image) << image.error().text;
    return image ? *image : RgbaImage{};
  }

  // Builds the input for one frame. The time drives animations, and pointer with primary_down
  // gives hover and press.
  static FrameInput at(double t, std::optional<Vec2> pointer = std::nullopt, bool down = false) {
    FrameInput in;
    in.time = t;
    in.pointer = pointer;
    in.primary_down = down;
    return in;
  }

  // Owned by the fixture and made anew for each test, so no state carries over between tests.
  std::unique_ptr<FrameHarness> harness;
};

// Compares only red, green and blue; alpha is ignored.
void expect_near(Color actual, Color expected, int tolerance, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(PixelTest, WindowBackgroundIsFlatInPearlAndAGradientInGraphite) {
  struct Case {
    Theme theme;
    Color top, bottom;
  };
  // Pearl's top and bottom are equal (flat), while Graphite's top is lighter than its bottom (43
  // against 30 in red).
  for (const Case& c : {Case{Theme::Pearl, {169, 170, 174, 255}, {169, 170, 174, 255}},
                        Case{Theme::Graphite, {43, 45, 49, 255}, {30, 32, 35, 255}}}) {
    apply_theme_preference(harness->ctx(), c.theme);
    const RgbaImage image = render(at(0), [](Ui& ui) {
      ui.painter().add(window_background(ui.painter(), ui.palette(), ui.ctx().screen_rect()));
    });
    expect_near(image.at(100, 0), c.top, 1, "top row");
    expect_near(image.at(100, 99), c.bottom, 1, "bottom row");
  }
}

TEST_F(PixelTest, PressedRaisedSurfaceHasNoShadowAndItsGradientReversed) {
  const Rect rect{40, 20, 140, 64};
  // The two ends of the surface's gradient: lighter at the top when at rest.
  const Color top = lighten(PEARL.control, PEARL.raise_lighten);
  const Color bottom = darken(PEARL.control, PEARL.raise_darken);
  // press 0 is rest and 1 is fully pressed; both draw the same rect.
  const auto draw = [&](float press) {
    return render(at(0), [&](Ui& ui) {
      raised_surface(ui.painter(), PEARL, rect, CornerRadius::same(10), top, bottom, std::nullopt,
                     ShadowStyle::Control, 0, press);
    });
  };
  const RgbaImage rest = draw(0);
  const RgbaImage pressed = draw(1);
  // Just below the control, where the drop shadow falls at rest, and just above it,
  // where the light shadow does.
  EXPECT_LT(rest.at(90, 67).r, PEARL.background.r - 10);
  EXPECT_GT(rest.at(90, 18).r, PEARL.background.r + 3);
  // Tolerance 0: the pressed frame must leave the background exactly untouched.
  expect_near(pressed.at(90, 67), PEARL.background, 0, "no shadow when pressed");
  expect_near(pressed.at(90, 18), PEARL.background, 0, "no light shadow when pressed");
  // Sampled 8 points inside the body (one point lower when pressed), clear of the rings.
  const int y_high = 21 + 8, y_low = 65 - 8;
  // Position in the 44-high pressed body (21..65), taken at the pixel centre. For example, y 29
  // gives (29.5 − 21) / 44 ≈ 0.19 of the way from a to b; passing bottom first expresses the
  // reversed gradient.
  const auto expected = [&](Color a, Color b, int y) { return mix(a, b, (static_cast<float>(y) + 0.5f - 21) / 44); };
  expect_near(pressed.at(90, y_high), expected(bottom, top, y_high), 2, "pressed, high");
  expect_near(pressed.at(90, y_low), expected(bottom, top, y_low), 2, "pressed, low");
  // At rest the upper sample is lighter than the lower; pressed, the order flips.
  EXPECT_GT(rest.at(90, 28).r, rest.at(90, 56).r);
  EXPECT_LT(pressed.at(90, y_high).r, pressed.at(90, y_low).r);
}

TEST_F(PixelTest, SelectedSegmentHasTheSelectedGradientAndAWhiteLabel) {
  const std::vector<SegmentItem> items = {{0, "Pearl"}, {1, "Graphite"}};
  const RgbaImage image = render(at(0), [&](Ui& ui) { segmented_control(ui, items, 1, 84); });
  // Track at (0, 0); the selected cell spans x 87..171, y 3..37.
  const Color top = lighten(PEARL.selected, PEARL.selected_lighten);
  const Color bottom = darken(PEARL.selected, PEARL.selected_darken);
  // Fraction down the 34-high cell from its top at 3. For example, y 20 gives (20.5 − 3) / 34 ≈
  // 0.51.
  for (int y : {10, 20, 30}) expect_near(image.at(92, y), mix(top, bottom, (y + 0.5f - 3) / 34), 2, "selected fill");
  int light = 0;
  Color brightest{};
  // Scans the inside of the selected cell, away from its edges, for label pixels. The brightest is
  // chosen by channel sum.
  for (int y = 8; y < 32; ++y)
    for (int x = 92; x < 166; ++x) {
      const Color c = image.at(x, y);
      if (c.r > 180 && c.g > 180 && c.b > 180) ++light;
      if (c.r + c.g + c.b > brightest.r + brightest.g + brightest.b) brightest = c;
    }
  EXPECT_GT(light, 20);
  // The wide tolerance lets the brightest antialiased text pixel stand for the label colour.
  expect_near(brightest, PEARL.on_selected, 14, "label in on_selected");
}

TEST_F(PixelTest, ToggleTrackChangesLookExactlyWhenItsAnimationPassesHalfWay) {
  const auto draw = [&](double t, bool on) { return render(at(t), [&](Ui& ui) { toggle_switch(ui, on, "Active"); }); };
  // The first frame fixes the switch as off, so the next frame's change to on starts the slide.
  draw(0, false);
  draw(1, true);  // the 0.15 s slide starts here
  // Before and after the half-way point of the 0.15 s slide: 45% (1.0675 s) and 55% (1.0825 s).
  const RgbaImage before = draw(1 + 0.15 * 0.45, true);
  const RgbaImage after = draw(1 + 0.15 * 0.55, true);
  // Near the right end of the track, clear of the knob (which is near the middle now).
  const Color off = before.at(38, 12), on = after.at(38, 12);
  // Grey means blue and red nearly equal.
  EXPECT_LT(std::abs(off.b - off.r), 15) << "still the grey well";
  EXPECT_GT(on.b - on.r, 80) << "already the blue selected track";
}

TEST_F(PixelTest, QuietButtonAtRestPaintsOnlyItsText) {
  const auto draw = [&](double t, std::optional<Vec2> pointer) {
    return render(at(t, pointer), [&](Ui& ui) { text_button(ui, "Resume", ButtonStyle::Quiet, 120); });
  };
  const RgbaImage rest = draw(0, std::nullopt);
  auto galley = harness->ctx().fonts().layout("Resume", {14, FontFamily::Strong}, {});
  // The label is centred on (60, 22), the middle of the 120-wide button, so its box starts half
  // its size left of and above that point.
  const float text_left = 60 - galley->size.x / 2, text_top = 22 - galley->size.y / 2;
  int differing = 0, outside_text = 0;
  Color darkest = PEARL.background;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const Color c = rest.at(x, y);
      if (c == PEARL.background) continue;
      ++differing;
      // One pixel of margin around the text box allows for antialiased edges.
      const bool in_text = x >= text_left - 1 && x <= text_left + galley->size.x + 1 && y >= text_top - 1 &&
                           y <= text_top + galley->size.y + 1;
      if (!in_text) ++outside_text;
      if (c.r < darkest.r) darkest = c;
    }
  EXPECT_GT(differing, 30);
  EXPECT_EQ(outside_text, 0);
  expect_near(darkest, PEARL.text_muted, 12, "text in text_muted");

  // One frame with the pointer over the button, then a later one once hover has taken effect.
  draw(1, Vec2{10, 10});
  const RgbaImage hover = draw(2, Vec2{10, 10});
  // (10, 22) is inside the button but left of the label.
  EXPECT_NE(hover.at(10, 22), PEARL.background) << "the secondary body under the pointer";
}

TEST_F(PixelTest, ACardOnTheClipsTopEdgeCastsItsShadowAboveTheEdgeWithoutAStep) {
  // Clipped at y = 40 as a scroll area's content is, the card right on that edge: x 20..180.
  const RgbaImage image = render(at(0), [](Ui& ui) {
    // The area's rect is 20..180 × 40..100 and its clip is the band 0..200 × 40..100, so the
    // card's top sits on the clip's top edge.
    Ui area(ui.ctx(), Id::from("area"), {20, 40, 180, 100}, {}, {0, 40, 200, 100});
    CardFrame card = card_begin(area, 20, area.palette().surface);
    card.content.allocate_space({10, 10});
    card_end(card, area, 0);
  });
  // Beside the card's left edge (its shadow's corner) and above its middle, from well above
  // the edge down to it: the light shadow grows smoothly towards the card.
  for (int x : {14, 100}) {
    EXPECT_GT(image.at(x, 38).r, PEARL.background.r + 3) << "the shadow shows above the edge at x " << x;
    // At x 100 the card body begins at 40, so the check stops just above it.
    const int last = x < 20 ? 48 : 39;  // beside the card the shadow goes on below the edge
    // Each row may differ from the one above by at most 3 in red, so any hard cut at the clip edge
    // would fail.
    for (int y = 17; y <= last; ++y) {
      const Color above = image.at(x, y - 1), here = image.at(x, y);
      EXPECT_LE(std::abs(here.r - above.r), 3) << "a step at " << x << "," << y << ": " << int(above.r) << " to "
                                               << int(here.r);
    }
  }
}

TEST_F(PixelTest, FocusRingsLieOutsideTheRectangleSurfaceThenFocus) {
  const auto build = [](Ui& ui) {
    ui.add_space(20);
    ui.horizontal([](Ui& row) {
      row.add_space(20);
      text_button(row, "Move now", ButtonStyle::Secondary, 0);
    });
  };
  // A plain frame, then Tab to focus the button, then the sampled frame at t = 1.
  render(at(0), build);
  FrameInput tab = at(0.5);
  tab.tab = true;
  render(tab, build);
  const RgbaImage image = render(at(1), build);
  ASSERT_TRUE(harness->last_output().accessibility.size() == 1);
  const Rect r = harness->last_output().accessibility[0].bounds;
  // Samples leftwards from the button's left edge, halfway down.
  const int x = static_cast<int>(r.left), y = static_cast<int>(r.center().y);
  // Two pixels of surface colour next to the button, then two of focus colour beyond them.
  expect_near(image.at(x - 1, y), PEARL.surface, 2, "inner ring");
  expect_near(image.at(x - 2, y), PEARL.surface, 2, "inner ring");
  expect_near(image.at(x - 3, y), PEARL.focus, 2, "outer ring");
  expect_near(image.at(x - 4, y), PEARL.focus, 2, "outer ring");
  EXPECT_NE(image.at(x + 1, y), PEARL.surface) << "the rings stay outside";
}

}  // namespace
}  // namespace lwk::ui
