#include <gtest/gtest.h>

#include "ui/frame_harness_win32.h"
#include "ui/painter.h"

namespace lwk::ui {
namespace {

TEST(OffscreenRenderer, DrawsPremultipliedShapesOverTheBackgroundWithWarp) {
  auto harness = FrameHarness::create({64, 32});
  ASSERT_TRUE(harness) << harness.error().text;
  (*harness)->ctx().set_theme_preference(ThemePreference::Light);
  auto image = (*harness)->frame({}, [](Ui& ui) {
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

}  // namespace
}  // namespace lwk::ui
