/*
 * Tests the offscreen renderer through FrameHarness. The first test checks an opaque rectangle and
 * a premultiplied translucent one against the light background. The second renders a
 * countdown-like sequence in two harnesses at 1.5 pixels per point. One draws each frame only over
 * the last, the other draws whole frames, and their pixels must match exactly at every step.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/frame_harness_win32.h"
#include "ui/painter.h"

namespace lwk::ui {
namespace {

TEST(OffscreenRenderer, DrawsPremultipliedShapesOverTheBackgroundWithWarp) {
  auto harness = FrameHarness::create({64, 32});
  ASSERT_TRUE(harness) << harness.error().text;
  (*harness)->ctx().set_theme_preference(ThemePreference::Light);
  auto image = (*harness)->frame({}, [](Ui& ui) {
    // The left half is opaque, so it must come out exactly as given.
    ui.painter().add(RectShape{{0, 0, 32, 32}, {}, Color{200, 0, 0, 255}});
    // Half-transparent white, premultiplied, over the background.
    ui.painter().add(RectShape{{32, 0, 64, 32}, {}, Color{128, 128, 128, 128}});
  });
  ASSERT_TRUE(image) << image.error().text;
  EXPECT_EQ(image->at(10, 10), (Color{200, 0, 0, 255}));
  const Color blended = image->at(48, 16);
  // 128 + background × (1 − 128/255): (169, 170, 174) gives about (212, 213, 215).
  EXPECT_NEAR(blended.r, 212, 2);
  EXPECT_NEAR(blended.b, 215, 2);
}

// Translucent layers over each other, text, and a shape that moves: what a countdown frame
// has, on a small screen.
void countdown_like(Ui& ui, const std::string& time, float bar) {
  // A rounded translucent panel under the bar, the text, and a translucent rectangle over part of
  // both.
  ui.painter().add(RectShape{{4, 4, 90, 40}, CornerRadius::same(8), Color{60, 60, 70, 120}, {}, 6});
  ui.painter().add(RectShape{{10, 10, 10 + bar, 20}, CornerRadius::same(4), Color{30, 90, 160, 200}});
  ui.painter().add(TextShape{{12, 22}, ui.ctx().fonts().layout(time, {14, FontFamily::Strong}, {20, 20, 20, 230})});
  ui.painter().add(RectShape{{60, 0, 96, 48}, {}, Color{100, 0, 0, 100}});
}

TEST(OffscreenRenderer, DrawingOnlyWhereFramesDifferGivesTheWholeFramesPixels) {
  auto kept = FrameHarness::create({96, 48}, 1.5f);
  auto whole = FrameHarness::create({96, 48}, 1.5f);
  ASSERT_TRUE(kept && whole);
  struct Step {
    std::string time;
    float bar;
  };
  // The repeated step gives a frame with no change, and the last step shrinks the bar so uncovered
  // pixels must be redrawn.
  const Step steps[] = {{"4:00", 10}, {"3:59", 11.5f}, {"3:59", 11.5f}, {"3:58", 40}, {"1:11", 2}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const auto build = [&](Ui& ui) { countdown_like(ui, steps[i].time, steps[i].bar); };
    // kept draws over its previous frame, while whole draws every frame fresh.
    auto over = (*kept)->frame_over_last({}, build);
    auto fresh = (*whole)->frame({}, build);
    ASSERT_TRUE(over && fresh);
    ASSERT_EQ(over->pixels.size(), fresh->pixels.size());
    int differ = 0;
    // Counts differing pixel entries; any mismatch shows a region left stale.
    for (std::size_t p = 0; p < fresh->pixels.size(); ++p) differ += over->pixels[p] != fresh->pixels[p];
    EXPECT_EQ(differ, 0) << "step " << i << " (" << steps[i].time << ")";
  }
}

}  // namespace
}  // namespace lwk::ui
