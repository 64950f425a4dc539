#include "ui/scroll_area.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace lwk::ui {
namespace {

TEST(ScrollGeometry, HandleLengthAndPlaceFollowTheVisibleShare) {
  const ScrollBarStyle style{.bar_width = 6, .outer_margin = 4};
  const Rect viewport{0, 100, 400, 200};
  ScrollGeometry fits = scroll_geometry(viewport, 80, 0, style);
  EXPECT_EQ(fits.view_height, 80);
  EXPECT_EQ(fits.max_offset, 0);
  EXPECT_FALSE(fits.track.is_positive());

  const ScrollGeometry g = scroll_geometry(viewport, 300, 100, style);
  EXPECT_EQ(g.view_height, 100);
  EXPECT_EQ(g.max_offset, 200);
  EXPECT_EQ(g.track, (Rect{390, 104, 396, 196}));
  EXPECT_FLOAT_EQ(g.handle.height(), 92.0f / 3);
  EXPECT_FLOAT_EQ(g.handle.top, 104 + (92 - 92.0f / 3) / 2);
  // A very long content keeps a handle that can be grabbed.
  EXPECT_EQ(scroll_geometry(viewport, 100000, 0, style).handle.height(), 12);
}

class ScrollAreaTest : public UiFixture {
 protected:
  // A 100-high area over 300 points of content; gives where the content's top was drawn.
  float draw(FrameInput in) {
    float top = 0;
    frame(in, [&](Ui& ui) {
      vertical_scroll_area(ui, Id::from("area"), 100, {}, [&](Ui& inner) {
        top = inner.allocate_space({10, 300}).top;
      });
    });
    return top;
  }
};

TEST_F(ScrollAreaTest, TheWheelScrollsOnlyOverTheAreaAndStopsAtTheEnds) {
  struct Step {
    std::optional<Vec2> pointer;
    float wheel;
    float top_after;  // where the next frame draws the content
  };
  const std::vector<Step> steps = {
      {Vec2{50, 50}, -40, -40}, {Vec2{50, 150}, -40, -40},  // below the area: nothing
      {std::nullopt, -40, -40},  {Vec2{50, 50}, -500, -200}, {Vec2{50, 50}, 1000, 0},
  };
  double t = 0;
  draw(at(t));
  for (const Step& s : steps) {
    FrameInput in = at(t += 0.1, s.pointer);
    in.scroll_delta.y = s.wheel;
    draw(in);
    EXPECT_EQ(draw(at(t += 0.1, s.pointer)), s.top_after) << s.wheel;
  }
}

// The bounds of the shape painted in exactly this colour; nothing when none was.
std::optional<Rect> painted_in(const FrameOutput& out, Color color) {
  for (const ClippedMesh& m : out.meshes)
    for (const Vertex& v : m.mesh.vertices)
      if (v.color == color) return m.mesh.bounds();
  return std::nullopt;
}

TEST_F(ScrollAreaTest, TheBarStaysDrawnInTheDraggedColourWhileTheHandleIsDraggedAndTheContentFollows) {
  const ScrollBarStyle style{.handle_rest = {90, 0, 0, 255}, .handle_hover = {0, 90, 0, 255},
                             .handle_drag = {0, 0, 90, 255}};
  const Color track = scale(PEARL.well, 0.7f);
  float content_top = 0;
  const auto draw = [&](FrameInput in) {
    return frame(in, [&](Ui& ui) {
      vertical_scroll_area(ui, Id::from("area"), 100, style, [&](Ui& inner) {
        content_top = inner.allocate_space({10, 300}).top;
      });
    });
  };
  // Track 4..96 at the right edge, handle 92/3 long over 300 points of content.
  const float handle_length = 92.0f / 3, travel = 92 - handle_length;
  double t = 0;
  const Vec2 grab{875, 10};
  draw(at(t, grab));
  const FrameOutput hovered = draw(at(t += 0.1, grab));
  EXPECT_TRUE(painted_in(hovered, style.handle_hover)) << "the hover frame";
  draw(at(t += 0.1, grab, true));

  float offset = 0;  // the content of a frame is placed with the offset of the frame before
  for (int step = 1; step <= 5; ++step) {
    const FrameOutput out = draw(at(t += 0.1, grab + Vec2{0, 10.0f * step}, true));
    EXPECT_FLOAT_EQ(content_top, -offset) << "step " << step;
    const std::optional<Rect> handle = painted_in(out, style.handle_drag);
    ASSERT_TRUE(handle) << "no handle in the dragged colour at step " << step;
    EXPECT_FALSE(painted_in(out, style.handle_hover) || painted_in(out, style.handle_rest)) << step;
    EXPECT_NEAR(handle->center().y, 4 + handle_length / 2 + 10 * step, 1e-3) << "step " << step;
    EXPECT_NEAR(handle->center().x, 875, 1e-3) << "full width while dragged, step " << step;
    const std::optional<Rect> bar = painted_in(out, track);
    ASSERT_TRUE(bar) << "no track at step " << step;
    EXPECT_NEAR(bar->height(), 92, 1.5) << step;
    offset = 10.0f * step * 200 / travel;
  }
  draw(at(t += 0.1, grab + Vec2{0, 50}));
  EXPECT_FLOAT_EQ(content_top, -offset);
}

TEST_F(ScrollAreaTest, DraggingTheHandleScrollsInProportionAndTabSkipsTheBar) {
  double t = 0;
  draw(at(t));
  // The default bar sits at the right edge of the 880-point area, its track 4..96.
  const Vec2 grab{875, 20};
  draw(at(t += 0.1, grab));
  draw(at(t += 0.1, grab, true));
  draw(at(t += 0.1, grab + Vec2{0, 23}, true));
  const float travel = 92 - 92.0f / 3;
  EXPECT_NEAR(draw(at(t += 0.1, grab + Vec2{0, 23})), -23 * 200 / travel, 1e-3);

  FrameInput tab = at(t += 0.1);
  tab.tab = true;
  draw(tab);
  EXPECT_EQ(ctx.focused(), Id{0});
}

}  // namespace
}  // namespace lwk::ui
