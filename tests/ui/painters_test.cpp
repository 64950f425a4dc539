/*
 * Tests the painter helpers. progress_fill_points outlines the progress fill.
 * engraved_tick_segments draws pixel-aligned tick pairs. card_shapes builds shadow layers.
 * PainterTest paints inside one UiFixture frame and checks rect_shape gradients, raised_surface
 * when pressed and at rest, and inset_shapes rings.
 */
#include "ui/painters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui_fixture.h"

namespace lwk::ui {
namespace {

TEST(ProgressFillPoints, IsEmptyBelowHalfAPoint) {
  // A fill 0.4 points long is empty, while 0.5 already gives an outline.
  EXPECT_TRUE(progress_fill_points({10, 0, 300, 12}, 10.4f).empty());
  EXPECT_FALSE(progress_fill_points({10, 0, 300, 12}, 10.5f).empty());
}

TEST(ProgressFillPoints, ShortFillIsTheClippedCornersAndNose) {
  const Rect track{10, 0, 300, 12};
  const float end_x = 14;  // shorter than the 7-point nose
  const std::vector<Vec2> points = progress_fill_points(track, end_x);
  ASSERT_GE(points.size(), 3u);
  int on_the_cut = 0;
  // Every point must lie between the track's left edge and the cut. No point may repeat its
  // predecessor, and the check wraps from the first point to the last.
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_LE(points[i].x, end_x + 1e-4f);
    EXPECT_GE(points[i].x, track.left - 1e-4f);
    if (std::abs(points[i].x - end_x) < 1e-4f) ++on_the_cut;
    const Vec2 prev = points[(i + points.size() - 1) % points.size()];
    EXPECT_FALSE(std::abs(prev.x - points[i].x) <= 0.01f && std::abs(prev.y - points[i].y) <= 0.01f) << i;
  }
  EXPECT_GE(on_the_cut, 2);  // where the outline enters and leaves the cut
}

TEST(ProgressFillPoints, LongFillEndsInTheNoseAtEndX) {
  const Rect track{0, 0, 300, 12};
  const std::vector<Vec2> points = progress_fill_points(track, 150);
  float right = 0;
  for (Vec2 p : points) right = std::max(right, p.x);
  EXPECT_NEAR(right, 150, 1e-3);  // base 143 + nose 7
  EXPECT_NEAR(points.front().x, 0, 1e-4);  // the upper-left arc starts at the left edge
  EXPECT_NEAR(points.front().y, 5, 1e-4);
}

TEST(EngravedTicks, LieOnPhysicalPixelCentresAt150Percent) {
  const Rect rect{10.2f, 0, 210.2f, 20};
  const float fractions[] = {0.0f, 0.25f, 0.5f, 0.77f};
  // At scale 1.5, one physical pixel is 2/3 of a point. Each of the four fractions gives a dark
  // segment and a light segment, hence 8.
  const auto segments = engraved_tick_segments(1.5f, {1, 1, 1, 255}, {2, 2, 2, 255}, 0, 20, rect, fractions, false, 0);
  ASSERT_EQ(segments.size(), 8u);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const float px = segments[i].a.x * 1.5f;
    EXPECT_NEAR(px - std::floor(px), 0.5f, 1e-3) << i;
    EXPECT_NEAR(segments[i].stroke.width, 2.0f / 3.0f, 1e-6);
    // The ticks rise from the rect's bottom through 30% of its height.
    EXPECT_EQ(segments[i].a.y, 20 - 0.3f * 20);
    EXPECT_EQ(segments[i].b.y, 20);
  }
  // The light line is one physical pixel right of the dark one.
  EXPECT_NEAR(segments[1].a.x - segments[0].a.x, 2.0f / 3.0f, 1e-5);
  EXPECT_EQ(segments[1].stroke.color, (Color{2, 2, 2, 255}));
}

TEST(EngravedTicks, SkipsTicksBesideTheEndOfTheFill) {
  const float fractions[] = {0.1f, 0.5f, 0.9f};
  const auto segments = engraved_tick_segments(1, {}, {}, 0, 10, {0, 0, 100, 10}, fractions, true, 52);
  ASSERT_EQ(segments.size(), 4u);  // the tick at 50.5 lies within 52 − 10 .. 52 + 3
  // Fractions 0.1 and 0.9 of the 100-wide rect land at 10 and 90 and are moved half a pixel to
  // pixel centres.
  EXPECT_EQ(segments[0].a.x, 10.5f);
  EXPECT_EQ(segments[2].a.x, 90.5f);
}

TEST(CardShapes, ShadowOffsetsAndBlurFollowTheTheme) {
  struct Case {
    const Palette* palette;
    Vec2 offset;
    float blur;
  };
  const Rect rect{100, 100, 300, 200};
  // Each palette has its own offset and blur for the dark shadow, shapes[1].
  for (const Case& c : {Case{&PEARL, {8, 10}, 22}, Case{&GRAPHITE, {5, 6}, 13}}) {
    const auto shapes = card_shapes(*c.palette, rect, CornerRadius::same(20), ShadowStyle::Card, 0, std::nullopt, 1);
    ASSERT_EQ(shapes.size(), 3u);
    const auto& dark = std::get<RectShape>(shapes[1]);
    EXPECT_EQ(dark.rect, rect.translate(c.offset));
    EXPECT_EQ(dark.blur, c.blur);
    EXPECT_EQ(dark.fill, c.palette->shadow_dark);
  }
}

TEST(CardShapes, ScaleColoursByOpacityAndLimitTheRadiusToHalfTheShorterSide) {
  // The radius of 20 is cut to half the 10-point height, so it becomes 5. Opacity 0.5 halves {100,
  // 0, 0, 200} to {50, 0, 0, 100}. With ShadowStyle::Small, two shapes are produced, and the soft
  // one sits 4 points lower.
  const auto shapes = card_shapes(PEARL, {0, 0, 40, 10}, CornerRadius::same(20), ShadowStyle::Small, 0,
                                  Color{100, 0, 0, 200}, 0.5f);
  ASSERT_EQ(shapes.size(), 2u);
  const auto& soft = std::get<RectShape>(shapes[0]);
  EXPECT_EQ(soft.fill, (Color{50, 0, 0, 100}));
  EXPECT_EQ(soft.radius, CornerRadius::same(5));
  EXPECT_EQ(soft.rect, (Rect{0, 4, 40, 14}));
}

class PainterTest : public UiFixture {
 protected:
  // The meshes that one painter call adds, tessellated at 1 pixel per point.
  std::vector<Mesh> paint(const std::function<void(const Painter&)>& f) {
    FrameOutput out = frame(at(0), [&](Ui& ui) { f(ui.painter()); });
    std::vector<Mesh> meshes;
    // The clips are dropped; only the meshes are compared.
    for (auto& cm : out.meshes) meshes.push_back(cm.mesh);
    return meshes;
  }
};

TEST_F(PainterTest, RectShapeOfZeroHeightTakesTheTopColour) {
  const Color top{10, 20, 30, 255};
  std::vector<Mesh> meshes = paint([&](const Painter& p) { p.add(rect_shape(p, {0, 5, 50, 5}, {}, top, {200, 200, 200, 255})); });
  ASSERT_EQ(meshes.size(), 1u);
  int at_top = 0;
  for (const Vertex& v : meshes[0].vertices) {
    // Only vertices on the zero-height edge at y = 5 that have some coverage are checked.
    if (v.pos.y > 5 || v.color.a == 0) continue;
    ++at_top;
    // Only the coverage of the anti-aliased fringe scales the top colour.
    EXPECT_EQ(v.color, multiply(top, Color{v.color.a, v.color.a, v.color.a, v.color.a}));
  }
  EXPECT_GT(at_top, 0);
}

TEST_F(PainterTest, RectShapeRunsFromTopToBottomColour) {
  const Color top{250, 0, 0, 255}, bottom{0, 0, 250, 255};
  std::vector<Mesh> meshes = paint([&](const Painter& p) { p.add(rect_shape(p, {0, 0, 50, 100}, {}, top, bottom)); });
  ASSERT_EQ(meshes.size(), 1u);
  for (const Vertex& v : meshes[0].vertices) {
    if (v.color.a != 255) continue;  // fringe
    // Fringe vertices can lie just outside 0..100, so the fraction is clamped. Opaque vertices
    // must match mix at their height.
    const float f = std::clamp(v.pos.y / 100, 0.0f, 1.0f);
    EXPECT_EQ(v.color, mix(top, bottom, f)) << v.pos.y;
  }
}

TEST_F(PainterTest, PressedRaisedSurfaceHasNoShadowNorRimAndSinksWithReversedGradient) {
  const Color top{240, 240, 240, 255}, bottom{100, 100, 100, 255};
  Rect body;
  std::vector<Mesh> pressed = paint([&](const Painter& p) {
    // The final 1 presses the surface, and the returned body moves down one point, to {10, 11,
    // 110, 55}.
    body = raised_surface(p, PEARL, {10, 10, 110, 54}, CornerRadius::same(10), top, bottom, std::nullopt,
                          ShadowStyle::Control, 0, 1);
  });
  std::vector<Mesh> rest = paint([&](const Painter& p) {
    raised_surface(p, PEARL, {10, 10, 110, 54}, CornerRadius::same(10), top, bottom, std::nullopt,
                   ShadowStyle::Control, 0, 0);
  });
  EXPECT_EQ(body, (Rect{10, 11, 110, 55}));
  // Pressed: body and the four pressed-inset rings; at rest: three shadows, body, rim.
  ASSERT_EQ(pressed.size(), 1u + PRESSED_INSET.dark.size());
  ASSERT_EQ(rest.size(), 5u);
  float top_y = 1e9, bottom_y = -1e9;
  for (const Vertex& v : pressed[0].vertices) {
    top_y = std::min(top_y, v.pos.y);
    bottom_y = std::max(bottom_y, v.pos.y);
  }
  for (const Vertex& v : pressed[0].vertices) {
    if (v.color.a != 255) continue;
    // In the pressed body, the gradient is reversed: the top edge takes the bottom colour and the
    // bottom edge takes the top colour.
    if (v.pos.y <= 11.01f) EXPECT_EQ(v.color, bottom);
    if (v.pos.y >= 54.99f) EXPECT_EQ(v.color, top);
  }
  EXPECT_LT(top_y, 11.0f);  // the fringe reaches just past the moved body
}

TEST_F(PainterTest, InsetRingsBeyondTheRadiusHaveSquareCorners) {
  // There are seven rings. With a radius of 2, rings from index 2 on lie beyond the radius and
  // must match square-cornered rings vertex for vertex. Ring 0 still rounds its corners, so it has
  // more vertices.
  const float dark[] = {1, 1, 1, 1, 1, 1, 1};
  const InsetTable table{dark, {}};
  std::vector<Mesh> rings;
  paint([&](const Painter& p) { rings = inset_shapes(p, PEARL, {0, 0, 60, 40}, CornerRadius::same(2), table, 1); });
  ASSERT_EQ(rings.size(), 7u);
  std::vector<Mesh> square;
  paint([&](const Painter& p) { square = inset_shapes(p, PEARL, {0, 0, 60, 40}, {}, table, 1); });
  for (std::size_t i = 2; i < 7; ++i) EXPECT_EQ(rings[i].vertices.size(), square[i].vertices.size()) << i;
  EXPECT_GT(rings[0].vertices.size(), square[0].vertices.size());
}

}  // namespace
}  // namespace lwk::ui
