/*
 * Tests the colour arithmetic mix, lighten, darken and scale, and the two palettes. The cases show
 * that lighten and darken mix toward opaque white and opaque black, alpha included. They round
 * halves up and clamp to 0..255. The palette cases check which palette the dark flag picks and
 * which colours each leaves transparent.
 */
#include "ui/color.h"
#include "ui/palette.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lwk {

// int{} makes the uint8_t channels print as numbers, not characters.
void PrintTo(const Color& c, std::ostream* os) {
  *os << '(' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}

namespace {

// At t = 0.25 the channels go 100→0 to 75, 0→100 to 25, and 255→0 to 191.25, which rounds to 191.
TEST(ColorOperations, MixRoundsHalfUpPerChannelIncludingAlpha) {
  struct Case {
    Color a;
    Color b;
    float t;
    Color expected;
  };
  const Case cases[] = {
      {{10, 20, 30, 40}, {200, 210, 220, 230}, 0.0f, {10, 20, 30, 40}},
      {{10, 20, 30, 40}, {200, 210, 220, 230}, 1.0f, {200, 210, 220, 230}},
      // 0.5, 1.5, 127.5 and 2.5 all sit exactly on a half and go up.
      {{0, 1, 0, 5}, {1, 2, 255, 0}, 0.5f, {1, 2, 128, 3}},
      {{100, 0, 255, 255}, {0, 100, 0, 0}, 0.25f, {75, 25, 191, 191}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mix(c.a, c.b, c.t), c.expected) << "t=" << c.t;
  }
}

TEST(ColorOperations, MixClampsChannelsThatAnAmountOutsideTheUnitRangePushesOutOfRange) {
  // At t = 2, 100 + 2 × 150 = 400 clamps to 255, and 100 − 200 clamps to 0. At t = −1, 100 − 150
  // clamps to 0, and 100 + 100 gives 200.
  EXPECT_EQ(mix({100, 100, 100, 100}, {250, 0, 250, 0}, 2.0f), (Color{255, 0, 255, 0}));
  EXPECT_EQ(mix({100, 100, 100, 100}, {250, 0, 250, 0}, -1.0f), (Color{0, 200, 0, 200}));
}

TEST(ColorOperations, LightenMovesEveryChannelTowardOpaqueWhite) {
  // 34 + 0.04 × (255 − 34) = 42.84, which rounds to 43. Alpha 100 moves halfway to 255, giving
  // 177.5, which rounds to 178.
  EXPECT_EQ(lighten({34, 36, 40, 255}, 0.04f), (Color{43, 45, 49, 255}));
  // A translucent colour gains opacity as it lightens.
  EXPECT_EQ(lighten({0, 0, 0, 100}, 0.5f), (Color{128, 128, 128, 178}));
}

TEST(ColorOperations, DarkenKeepsOpaqueColoursOpaqueAndRaisesTranslucentAlpha) {
  // 34 × 0.88 = 29.92 → 30, 36 × 0.88 = 31.68 → 32, and 40 × 0.88 = 35.2 → 35. Alpha 80 moves
  // halfway to 255, giving 167.5, which rounds to 168.
  EXPECT_EQ(darken({34, 36, 40, 255}, 0.12f), (Color{30, 32, 35, 255}));
  EXPECT_EQ(darken({200, 200, 200, 255}, 1.0f), (Color{0, 0, 0, 255}));
  EXPECT_EQ(darken({80, 80, 80, 80}, 0.5f), (Color{40, 40, 40, 168}));
}

TEST(ColorOperations, ScaleFadesAPremultipliedColourWithRoundingAndClamping) {
  struct Case {
    Color c;
    float k;
    Color expected;
  };
  const Case cases[] = {
      {{22, 23, 25, 107}, 1.0f, {22, 23, 25, 107}},
      {{22, 23, 25, 107}, 0.0f, {0, 0, 0, 0}},
      {{22, 23, 25, 107}, 0.5f, {11, 12, 13, 54}},
      {{200, 100, 1, 255}, 2.0f, {255, 200, 2, 255}},
      {{200, 100, 1, 255}, -1.0f, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // At k = 0.5, 23 → 11.5 → 12, 25 → 12.5 → 13 and 107 → 53.5 → 54. At k = 2, 200 and 255 clamp
    // to 255. A negative k clamps every channel to 0.
    EXPECT_EQ(scale(c.c, c.k), c.expected) << "k=" << c.k;
  }
}

TEST(Palette, DarkModeFlagChoosesGraphiteAndItsFlagSaysSo) {
  EXPECT_EQ(&palette_for(true), &GRAPHITE);
  EXPECT_EQ(&palette_for(false), &PEARL);
  EXPECT_TRUE(GRAPHITE.dark);
  EXPECT_FALSE(PEARL.dark);
}

TEST(Palette, WindowBackgroundIsFlatInPearlAndAGradientInGraphite) {
  EXPECT_EQ(lighten(PEARL.background, PEARL.background_lighten), PEARL.background);
  EXPECT_EQ(darken(PEARL.background, PEARL.background_darken), PEARL.background);
  // These are the same results as the lighten and darken cases above.
  EXPECT_EQ(lighten(GRAPHITE.background, GRAPHITE.background_lighten), (Color{43, 45, 49, 255}));
  EXPECT_EQ(darken(GRAPHITE.background, GRAPHITE.background_darken), (Color{30, 32, 35, 255}));
}

TEST(Palette, ColoursThatPearlLeavesUndrawnAreFullyTransparent) {
  // A default Color is all zeros, which is fully transparent.
  EXPECT_EQ(PEARL.selected_outline, (Color{}));
  EXPECT_EQ(PEARL.digit_emboss, (Color{}));
  EXPECT_NE(GRAPHITE.selected_outline, (Color{}));
}

}  // namespace
}  // namespace lwk
