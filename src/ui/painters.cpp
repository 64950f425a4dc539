/*
 * Draws layered surface effects: raised and sunken rounded rectangles, their drop shadows, rims
 * and inner-shadow rings, engraved ticks, the nosed outline of a progress fill, and a round badge.
 * Several pieces are tessellated in white and then tinted vertex by vertex with `multiply`, so
 * gradients and fades follow vertex positions. Composite painters gather their pieces into one
 * list for `Painter::extend`, which paints in list order, so shadows go first and rims and insets
 * last. Colours and weights come from the palette record and the inset tables.
 */
#include "ui/painters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/ui.h"

namespace lwk::ui {
namespace {

constexpr Color WHITE{255, 255, 255, 255};

// Each entry weights one inner ring, indexed from the outer edge inward. The dark and light lists
// may differ in length.
const float PRESSED_DARK[] = {0.9f, 0.55f, 0.3f, 0.12f};
const float PRESSED_LIGHT[] = {0.8f, 0.3f};
const float TOGGLE_DARK[] = {0.85f, 0.4f, 0.12f};
const float TOGGLE_LIGHT[] = {0.7f, 0.2f};
const float TRACK_DARK[] = {1.0f, 0.75f, 0.52f, 0.34f, 0.2f, 0.1f, 0.04f};
const float TRACK_LIGHT[] = {0.9f, 0.45f, 0.15f};
const float PROGRESS_DARK[] = {1.0f, 0.9f, 0.75f, 0.6f, 0.45f, 0.32f, 0.2f, 0.1f, 0.04f};
const float PROGRESS_LIGHT[] = {1.0f, 0.65f, 0.3f, 0.1f};
const float SCREEN_DARK[] = {1.0f, 0.85f, 0.7f, 0.55f, 0.42f, 0.3f, 0.2f, 0.12f, 0.06f, 0.02f};
const float SCREEN_LIGHT[] = {1.0f, 0.6f, 0.3f, 0.1f};

Mesh stroke_inside(const Painter& painter, Rect rect, CornerRadius radius) {
  // A white 1-point stroke lying inside the edge; callers tint it afterwards per vertex.
  return tessellate_shape(painter, RectShape{rect, radius, {}, {1.0f, WHITE, StrokeKind::Inside}});
}

std::uint8_t limit_radius(std::uint8_t r, Rect rect) {
  // The radius is capped at half the shorter side and rounded. A radius of 16 on a 20 x 10
  // rectangle becomes 5.
  return static_cast<std::uint8_t>(std::lround(std::min<float>(r, 0.5f * std::min(rect.width(), rect.height()))));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

const InsetTable PRESSED_INSET{PRESSED_DARK, PRESSED_LIGHT};
const InsetTable TOGGLE_INSET{TOGGLE_DARK, TOGGLE_LIGHT};
const InsetTable TRACK_INSET{TRACK_DARK, TRACK_LIGHT};
const InsetTable PROGRESS_TRACK_INSET{PROGRESS_DARK, PROGRESS_LIGHT};
const InsetTable SCREEN_INSET{SCREEN_DARK, SCREEN_LIGHT};

Mesh rect_shape(const Painter& painter, Rect rect, CornerRadius radius, Color top, Color bottom) {
  Mesh mesh = tessellate_shape(painter, RectShape{rect, radius, WHITE});
  // A height of at least 1 avoids dividing by zero for a flat rectangle.
  const float h = std::max(rect.height(), 1.0f);
  // Each vertex takes the gradient colour at its relative height. A vertex halfway down gets the
  // even mix of top and bottom.
  for (Vertex& v : mesh.vertices) v.color = multiply(v.color, mix(top, bottom, clamp01((v.pos.y - rect.top) / h)));
  return mesh;
}

std::vector<Shape> card_shapes(const Palette& p, Rect rect, CornerRadius radius, ShadowStyle style, float hover,
                               std::optional<Color> shadow, float opacity) {
  struct Layer {
    Color color;
    Vec2 offset;
    float blur;
  };
  std::vector<Layer> layers;
  switch (style) {
    case ShadowStyle::Card: {
      // Card offsets and blur follow the palette's shadow scale, and offsets are clamped to
      // -128..127. At scale 0.6, offset (8, 10) becomes (5, 6) and blur 22 becomes 13.
      const auto offset = [&](float v) { return std::clamp(std::round(v * p.shadow_scale), -128.0f, 127.0f); };
      layers = {{p.shadow_light, {-6, -6}, 14},
                {shadow.value_or(p.shadow_dark), {offset(8), offset(10)}, std::round(22 * p.shadow_scale)},
                {p.shadow_contact, {1, 2}, 4}};
      break;
    }
    case ShadowStyle::Control: {
      // At full hover (k = 1) the main shadow drops to offset (5.5, 7) with blur 15.
      const float k = clamp01(hover);
      layers = {{p.shadow_light, {-3, -3}, 7},
                {shadow.value_or(p.shadow_dark), {4 + 1.5f * k, 5 + 2 * k}, std::round(10 + 5 * k)},
                {p.shadow_contact, {1, 1}, 3}};
      break;
    }
    case ShadowStyle::Small:
      layers = {{shadow.value_or(p.shadow_soft), {0, 4}, 10}, {p.shadow_contact, {0, 1}, 2}};
      break;
  }
  std::vector<Shape> shapes;
  for (const Layer& l : layers) {
    const Rect r = rect.translate(l.offset);
    // Only the north-west radius is read. Every shadow corner uses it, limited to the shifted
    // rectangle.
    const std::uint8_t cr = limit_radius(radius.nw, r);
    // The opacity fades each layer's colour; the blur is the last field of the rectangle shape.
    shapes.push_back(RectShape{r, CornerRadius::same(cr), scale(l.color, opacity), {}, l.blur});
  }
  return shapes;
}

Mesh rim_shape(const Painter& painter, const Palette& p, Rect rect, CornerRadius radius, float opacity) {
  Mesh mesh = stroke_inside(painter, rect, radius);
  // The fade distance is 0.8 of the corner radius plus 1. With radius 10 it is 9, so a vertex 4.5
  // points below the top gets weight 0.5.
  const float e = radius.nw * 0.8f + 1;
  for (Vertex& v : mesh.vertices) {
    const float near_top = clamp01(1 - (v.pos.y - rect.top) / e);
    const float near_bottom = clamp01(1 - (rect.bottom - v.pos.y) / e);
    // The closer edge decides the colour. Vertices far from both edges get weight 0 on either
    // branch.
    const Color c = near_top >= near_bottom ? scale(p.rim_light, near_top * opacity)
                                            : scale(p.rim_dark, near_bottom * opacity);
    v.color = multiply(v.color, c);
  }
  return mesh;
}

std::vector<Mesh> inset_shapes(const Painter& painter, const Palette& p, Rect rect, CornerRadius radius,
                               const InsetTable& table, float opacity) {
  // There is one ring per entry of the longer table. Missing entries of the shorter table weigh 0.
  const std::size_t n = std::max(table.dark.size(), table.light.size());
  const float falloff = radius.nw + 3.0f;
  std::vector<Mesh> rings;
  for (std::size_t i = 0; i < n; ++i) {
    // Ring i is inset i points, with the inset capped at 255.
    const auto inset = static_cast<float>(std::min<std::size_t>(i, 255));
    // The ring's radius shrinks by its inset and stops at 0.
    const auto r = static_cast<std::uint8_t>(std::max(static_cast<int>(radius.nw) - static_cast<int>(inset), 0));
    Mesh mesh = stroke_inside(painter, rect.shrink(inset), CornerRadius::same(r));
    const float dark = i < table.dark.size() ? table.dark[i] : 0;
    const float light = i < table.light.size() ? table.light[i] : 0;
    for (Vertex& v : mesh.vertices) {
      // s is above 0.5 where the top or left edge is nearer than the bottom or right edge, and the
      // gap is scaled by radius + 3. With radius 8, a vertex on the top edge 20 points from the
      // bottom and right gets 20 / 11 + 0.5, which clamps to 1 and gives the full dark weight.
      const float s = clamp01((std::min(rect.right - v.pos.x, rect.bottom - v.pos.y) -
                               std::min(v.pos.x - rect.left, v.pos.y - rect.top)) / falloff + 0.5f);
      // At s = 0.5 both branches give weight 0, so the midline between the two sides stays clear.
      const Color c = s >= 0.5f ? scale(p.inset_dark, dark * opacity * (2 * s - 1))
                                : scale(p.inset_light, light * opacity * (1 - 2 * s));
      v.color = multiply(v.color, c);
    }
    rings.push_back(std::move(mesh));
  }
  return rings;
}

Rect raised_surface(const Painter& painter, const Palette& p, Rect rect, CornerRadius radius, Color top,
                    Color bottom, std::optional<Color> shadow, ShadowStyle style, float hover, float press) {
  // `press` moves the body down, reverses its gradient through `mix` and sets the pressed-inset
  // opacity. 1 - press fades the shadows and rim and drops them once it reaches 0.
  const Rect body = rect.translate({0, press});
  const float o = 1 - press;
  std::vector<Shape> shapes;
  // The shadows keep the unshifted rectangle and come first, so they paint beneath the body.
  if (o > 0) shapes = card_shapes(p, rect, radius, style, hover, shadow, o);
  shapes.push_back(rect_shape(painter, body, radius, mix(top, bottom, press), mix(bottom, top, press)));
  if (o > 0) shapes.push_back(rim_shape(painter, p, body, radius, o));
  if (press > 0)
    for (Mesh& m : inset_shapes(painter, p, body, radius, PRESSED_INSET, press)) shapes.push_back(std::move(m));
  painter.extend(shapes);
  return body;
}

void sunken_surface(const Painter& painter, const Palette& p, Rect rect, CornerRadius radius, Color top,
                    Color bottom, const InsetTable& table) {
  // The body is painted first, then the inner rings at full opacity over it.
  std::vector<Shape> shapes{rect_shape(painter, rect, radius, top, bottom)};
  for (Mesh& m : inset_shapes(painter, p, rect, radius, table, 1)) shapes.push_back(std::move(m));
  painter.extend(shapes);
}

Mesh bottom_sheen(const Painter& painter, Rect rect, CornerRadius radius, Color color) {
  // Expanding by 1 puts the stroke just outside the rectangle.
  Mesh mesh = stroke_inside(painter, rect.expand(1), radius);
  const float e = radius.nw * 0.8f + 1;
  for (Vertex& v : mesh.vertices)
    v.color = multiply(v.color, scale(color, clamp01(1 - (rect.bottom + 1 - v.pos.y) / e)));
  return mesh;
}

std::vector<SegmentShape> engraved_tick_segments(float ppp, Color dark, Color light, float top, float bottom,
                                                 Rect rect, std::span<const float> fractions, bool skip_near_end,
                                                 float end_x) {
  // d is one physical pixel in points; at 2 pixels per point it is 0.5.
  const float d = 1 / ppp;
  // Ticks cover the lowest 30% of the span from top to bottom, ending on the rectangle's bottom
  // edge.
  const float y0 = rect.bottom - 0.3f * (bottom - top);
  const float y1 = rect.bottom;
  const auto near_end = [&](float x) { return x >= end_x - 10 && x <= end_x + 3; };
  std::vector<SegmentShape> segments;
  for (float f : fractions) {
    // x is snapped to a physical pixel boundary and then moved half a pixel onto a pixel centre.
    // At 2 pixels per point, 43.3 becomes 86.6 pixels, rounds to 87, gives 43.5 points, and ends
    // at 43.75.
    const float x = std::round((rect.left + f * rect.width()) * ppp) / ppp + d / 2;
    // The whole pair is dropped if either of its lines falls within 10 points before or 3 points
    // after `end_x`.
    if (skip_near_end && (near_end(x) || near_end(x + d))) continue;
    segments.push_back({{x, y0}, {x, y1}, {d, dark}});
    segments.push_back({{x + d, y0}, {x + d, y1}, {d, light}});
  }
  return segments;
}

void engraved_ticks(const Painter& painter, Color dark, Color light, float top, float bottom, Rect rect,
                    std::span<const float> fractions, bool skip_near_end, float end_x) {
  std::vector<Shape> shapes;
  for (auto& s : engraved_tick_segments(painter.pixels_per_point(), dark, light, top, bottom, rect, fractions,
                                        skip_near_end, end_x))
    shapes.push_back(s);
  painter.extend(shapes);
}

Mesh window_background(const Painter& painter, const Palette& p, Rect rect) {
  return rect_shape(painter, rect, {}, lighten(p.background, p.background_lighten),
                    darken(p.background, p.background_darken));
}

void arc_points(float radius, std::vector<Vec2>& points, float cx, float cy, float from, float to) {
  // Seven points including both ends. Joined arcs therefore repeat their join points, which
  // `progress_fill_points` removes.
  for (int k = 0; k <= 6; ++k) {
    const float a = from + (to - from) * static_cast<float>(k) / 6;
    points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
}

std::vector<Vec2> progress_fill_points(Rect rect, float end_x) {
  // A fill narrower than half a point has no outline.
  if (end_x - rect.left < 0.5f) return {};
  const float pi = std::numbers::pi_v<float>;
  const float m = rect.height() / 2;
  // The corner radius is half the height, capped at 5.
  const float r = std::min(m, 5.0f);
  // The nose starts 7 points before `end_x`, but never left of where the corner arcs end.
  const float base = std::max(end_x - 7, rect.left + r);
  const float mid_y = rect.top + m;

  std::vector<Vec2> ring;
  // The top-left corner runs from the left side (pi) to the top (1.5 pi), with y pointing down.
  arc_points(r, ring, rect.left + r, rect.top + r, pi, 1.5f * pi);
  for (int j = 0; j <= 12; ++j) {
    // l runs from -1 at the top to 1 at the bottom in 13 steps. The nose is half an ellipse 7 wide
    // and reaches its tip at base + 7.
    const float l = static_cast<float>(j) / 6 - 1;
    ring.push_back({base + 7 * std::sqrt(std::max(1 - l * l, 0.0f)), mid_y + l * m});
  }
  // The bottom-left corner closes the ring back at the left side.
  arc_points(r, ring, rect.left + r, rect.bottom - r, 0.5f * pi, pi);

  // Clip to x <= end_x, walking every edge of the closed ring.
  std::vector<Vec2> clipped;
  const std::size_t n = ring.size();
  // Each edge runs from the previous point to the current one. A crossing adds the point where it
  // meets `end_x`, and points inside are kept. This clipping matters when `base` was pushed right:
  // left 0, height 10 and end_x 8 give base 5, so the nose would reach 12.
  for (std::size_t j = 0; j < n; ++j) {
    const Vec2 a = ring[(j + n - 1) % n];
    const Vec2 b = ring[j];
    if ((a.x <= end_x) != (b.x <= end_x)) {
      const float t = (end_x - a.x) / (b.x - a.x);
      clipped.push_back({end_x, a.y + (b.y - a.y) * t});
    }
    if (b.x <= end_x) clipped.push_back(b);
  }

  std::vector<Vec2> out;
  const auto close = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= 0.01f && std::abs(a.y - b.y) <= 0.01f; };
  // Points within 0.01 of the one before them, and trailing points equal to the first, are
  // dropped.
  for (Vec2 q : clipped)
    if (out.empty() || !close(out.back(), q)) out.push_back(q);
  while (out.size() > 1 && close(out.back(), out.front())) out.pop_back();
  return out;
}

Response badge(Ui& ui, bool arrow, Color symbol, Color fill) {
  // The badge only senses hover.
  const Response response = ui.allocate_exact_size({32, 32}, Sense::Hover);
  const Palette& p = ui.palette();
  const Painter painter = ui.painter();
  // A radius of 16 on a 32-point square makes a circle. It is raised with the small shadow, no
  // hover and no press.
  raised_surface(painter, p, response.rect, CornerRadius::same(16), lighten(fill, p.raise_lighten),
                 darken(fill, p.raise_darken), std::nullopt, ShadowStyle::Small, 0, 0);
  const Vec2 c = response.rect.center();
  // A 1-point ring just inside the edge, in the symbol colour at 40%.
  std::vector<Shape> shapes{CircleShape{c, 15.5f, {}, {1, scale(symbol, 0.4f)}}};
  const Stroke line{2.2f, symbol};
  if (arrow) {
    // The arrow's shaft runs 7 points above and below the centre, and its head meets the shaft's
    // top end.
    shapes.push_back(SegmentShape{{c.x, c.y - 7}, {c.x, c.y + 7}, line});
    shapes.push_back(PathShape{{{c.x - 5.5f, c.y - 1.5f}, {c.x, c.y - 7}, {c.x + 5.5f, c.y - 1.5f}}, false, {}, line});
  } else {
    // The exclamation bar ends 2 points below the centre, and its dot sits below the bar.
    shapes.push_back(SegmentShape{{c.x, c.y - 7.5f}, {c.x, c.y + 2}, line});
    shapes.push_back(CircleShape{{c.x, c.y + 6.5f}, 1.5f, symbol});
  }
  painter.extend(shapes);
  return response;
}

}  // namespace lwk::ui
