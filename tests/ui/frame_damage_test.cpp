/*
 * Tests FrameDamage, which compares each frame's meshes, place by place, with the previous frame's
 * and returns the pixel rectangle to redraw. The whole canvas is damaged on the first update,
 * after forget(), and whenever the canvas size, scale, clear colour or glyph generation changes.
 * Otherwise the damage covers the old and new bounds of each changed mesh, kept inside its clip
 * and the canvas. It is converted to pixels and widened outward by one pixel on each side. quad
 * builds the meshes, and frame_of wraps them in a frame.
 */
#include "ui/frame_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lwk::ui {
namespace {

// A rectangle of two triangles, in points.
ClippedMesh quad(Rect r, Color c = {10, 20, 30, 255}, Rect clip = Rect::everything()) {
  ClippedMesh cm{clip, {}};
  // The four corners in order around the rectangle; indices 0,1,2 and 0,2,3 make the two
  // triangles.
  for (Vec2 p : {r.min(), Vec2{r.right, r.top}, r.max(), Vec2{r.left, r.bottom}})
    cm.mesh.vertices.push_back({p, {0, 0}, c});
  cm.mesh.indices = {0, 1, 2, 0, 2, 3};
  return cm;
}

FrameOutput frame_of(std::vector<ClippedMesh> meshes) {
  FrameOutput f;
  f.meshes = std::move(meshes);
  return f;
}

// 200 × 100 pixels at one pixel per point, with a clear colour and glyph-texture generation 7.
const Canvas CANVAS{200, 100, 1, {1, 2, 3, 255}, 7};
const Rect WHOLE{0, 0, 200, 100};

TEST(FrameDamage, IsTheWholeCanvasFirstAndAfterAnyChangeOfIt) {
  const FrameOutput f = frame_of({quad({10, 10, 20, 20})});
  const std::vector<std::pair<std::string, std::function<void(Canvas&)>>> changes = {
      {"size", [](Canvas& c) { c.width_px = 201; }},
      {"scale", [](Canvas& c) { c.pixels_per_point = 1.5f; }},
      {"clear colour", [](Canvas& c) { c.clear.g = 9; }},
      {"glyph texture", [](Canvas& c) { c.fonts_generation = 8; }},
  };
  for (const auto& [name, change] : changes) {
    FrameDamage damage;
    EXPECT_EQ(damage.update(CANVAS, f), WHOLE) << name;
    // An identical second frame damages nothing.
    EXPECT_FALSE(damage.update(CANVAS, f).is_positive()) << name;
    Canvas changed = CANVAS;
    change(changed);
    // After the change, the damage is the whole changed canvas; for example, it is 201 pixels wide
    // after the size change.
    EXPECT_EQ(damage.update(changed, f), Rect(0, 0, changed.width_px, changed.height_px)) << name;
  }
  FrameDamage damage;
  damage.update(CANVAS, f);
  damage.forget();
  EXPECT_EQ(damage.update(CANVAS, f), WHOLE);
}

TEST(FrameDamage, CoversWhatChangedBeforeAndAfterAndNothingElse) {
  const ClippedMesh still = quad({100, 10, 190, 90});
  const ClippedMesh digit = quad({10.5f, 10, 20, 20.25f});
  struct Case {
    std::string name;
    std::vector<ClippedMesh> next;
    Rect expected;  // pixels rounded outward, with one to spare on each side
  };
  // For the digit's bounds 10.5..20 by 10..20.25, rounding outward and adding one gives {9, 9, 21,
  // 22}. When the digit moves, the result is the union of that and 30..40. An inserted first mesh
  // shifts every place, so the union of all old and new bounds is damaged.
  const std::vector<Case> cases = {
      {"the same meshes", {digit, still}, Rect::nothing()},
      {"one colour changed", {quad({10.5f, 10, 20, 20.25f}, {11, 20, 30, 255}), still}, {9, 9, 21, 22}},
      {"moved: old and new place", {quad({30, 10, 40, 20}), still}, {9, 9, 41, 22}},
      {"removed at the end", {digit}, {99, 9, 191, 91}},
      {"added at the end", {digit, still, quad({50, 50, 60, 60})}, {49, 49, 61, 61}},
      // Everything after an inserted mesh moves up one place and counts as changed.
      {"inserted first", {quad({50, 50, 60, 60}), digit, still}, {9, 9, 191, 91}},
      {"only the clip changed", {quad({10.5f, 10, 20, 20.25f}, {10, 20, 30, 255}, {0, 0, 15, 15}), still},
       {9, 9, 21, 22}},
  };
  for (const Case& c : cases) {
    FrameDamage damage;
    // Each case starts from a fresh FrameDamage primed with digit and still.
    damage.update(CANVAS, frame_of({digit, still}));
    const Rect got = damage.update(CANVAS, frame_of(c.next));
    if (!c.expected.is_positive()) {
      EXPECT_FALSE(got.is_positive()) << c.name;
    } else {
      EXPECT_EQ(got, c.expected) << c.name;
    }
  }
}

TEST(FrameDamage, StaysInsideTheClipTheCanvasAndScalesToPixels) {
  FrameDamage damage;
  damage.update(CANVAS, frame_of({}));
  // A mesh far larger than its clip, partly off the canvas.
  EXPECT_EQ(damage.update(CANVAS, frame_of({quad({-50, -50, 500, 500}, {1, 1, 1, 255}, {20, 30, 40, 50})})),
            Rect(19, 29, 41, 51));
  // The old clipped mesh is damaged, along with the new one from 150, 60 clamped to the 200 × 100
  // canvas; their union is {19, 29, 200, 100}.
  EXPECT_EQ(damage.update(CANVAS, frame_of({quad({150, 60, 400, 400})})), Rect(19, 29, 200, 100));

  const Canvas doubled{400, 200, 2, CANVAS.clear, CANVAS.fonts_generation};
  damage.update(doubled, frame_of({quad({10, 10, 20, 20})}));
  // At 2 pixels per point, 10..20 and 10..21 become 20..40 and 20..42 pixels; widened by one, they
  // give {19, 19, 41, 43}.
  EXPECT_EQ(damage.update(doubled, frame_of({quad({10, 10, 20, 21})})), Rect(19, 19, 41, 43));
}

}  // namespace
}  // namespace lwk::ui
