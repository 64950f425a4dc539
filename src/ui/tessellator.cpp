#include "ui/tessellator.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cmath>
#include <numbers>

#include "ui/galley.h"

namespace lwk::ui {
namespace {

constexpr Color WHITE{255, 255, 255, 255};

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// A stroke's centre line runs on a rectangle grown or shrunk by half its width, with
// the corner radii changed by the same amount so that the edge stays concentric.
std::array<float, 4> radii(CornerRadius cr, float grow) {
  const auto g = [grow](std::uint8_t v) { return v > 0 ? std::max(0.0f, v + grow) : 0.0f; };
  return {g(cr.nw), g(cr.ne), g(cr.se), g(cr.sw)};
}

float clamp_radius(float r, const Rect& rect) {
  return std::clamp(r, 0.0f, std::max(0.0f, std::min(rect.width(), rect.height()) / 2));
}

}  // namespace

struct Tessellator::Impl {
  ImDrawListSharedData shared;
  ImDrawList list{&shared};
  TessellationOptions options;
  float ppp = 1;

  void reset(float fringe_points) {
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list._FringeScale = fringe_points;
    list.Flags = options.feathering
                     ? ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill
                     : ImDrawListFlags_None;
  }
  float fringe() const { return options.feathering_px / ppp; }

  // The toolkit's vertices are white with the coverage in the alpha; ours are
  // premultiplied, so the coverage multiplies every channel of the colour.
  void take(Mesh& out, Color color) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const ImDrawVert& v : list.VtxBuffer) {
      const auto a = static_cast<std::uint8_t>(v.col >> IM_COL32_A_SHIFT);
      out.vertices.push_back({{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, multiply(color, Color{a, a, a, a})});
    }
    for (ImDrawIdx i : list.IdxBuffer) out.indices.push_back(base + i);
  }

  // Radii in the order nw, ne, se, sw.
  void rounded_rect_path(const Rect& r, std::array<float, 4> radii) {
    const float pi = std::numbers::pi_v<float>;
    struct Corner {
      float radius;
      Vec2 square;
      float from;
    };
    const Corner corners[4] = {
        {clamp_radius(radii[0], r), {r.left, r.top}, pi},
        {clamp_radius(radii[1], r), {r.right, r.top}, 1.5f * pi},
        {clamp_radius(radii[2], r), {r.right, r.bottom}, 0},
        {clamp_radius(radii[3], r), {r.left, r.bottom}, 0.5f * pi},
    };
    for (const Corner& c : corners) {
      if (c.radius < 0.01f) {
        list.PathLineTo(im(c.square));
        continue;
      }
      const float sx = c.square.x == r.left ? 1.0f : -1.0f;
      const float sy = c.square.y == r.top ? 1.0f : -1.0f;
      const Vec2 center{c.square.x + sx * c.radius, c.square.y + sy * c.radius};
      list.PathArcTo(im(center), c.radius, c.from, c.from + 0.5f * pi, 0);
    }
  }

  // Arcs that meet (a radius of half the side) repeat their shared point; a zero-length
  // edge has no normal and would throw the anti-aliased fringe out as a spike.
  void drop_repeated_points() {
    ImVector<ImVec2>& path = list._Path;
    const auto same = [](ImVec2 a, ImVec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
    ImVector<ImVec2> kept;
    for (const ImVec2& p : path)
      if (kept.empty() || !same(kept.back(), p)) kept.push_back(p);
    while (kept.Size > 1 && same(kept.back(), kept[0])) kept.pop_back();
    // A flat rectangle keeps its outline: its fringe is all that shows of it.
    if (kept.Size >= 3) path.swap(kept);
  }

  void rect(Mesh& out, const RectShape& s) {
    if (s.fill.a + s.fill.r + s.fill.g + s.fill.b > 0 && s.rect.width() >= 0 && s.rect.height() >= 0) {
      const float blur = std::min(s.blur, std::min(s.rect.width(), s.rect.height()));
      reset(std::max(blur, fringe()));
      if (blur > 0) list.Flags |= ImDrawListFlags_AntiAliasedFill;
      // The soft edge reaches blur/2 inside the edge: corners at least that round keep
      // its inner outline from folding over itself.
      std::array<float, 4> r = radii(s.radius, 0);
      for (float& v : r) v = std::max(v, blur / 2);
      rounded_rect_path(s.rect, r);
      drop_repeated_points();
      list.PathFillConvex(IM_COL32_WHITE);
      take(out, s.fill);
    }
    if (s.stroke.visible()) {
      const float w = s.stroke.width;
      const float shift = s.stroke.kind == StrokeKind::Inside    ? -w / 2
                          : s.stroke.kind == StrokeKind::Outside ? w / 2
                                                                 : 0;
      reset(fringe());
      rounded_rect_path(s.rect.expand(shift), radii(s.radius, shift));
      drop_repeated_points();
      list.PathStroke(IM_COL32_WHITE, ImDrawFlags_Closed, w);
      take(out, s.stroke.color);
    }
  }

  void segment(Mesh& out, const SegmentShape& s) {
    if (!s.stroke.visible()) return;
    reset(fringe());
    list.PathLineTo(im(s.a));
    list.PathLineTo(im(s.b));
    list.PathStroke(IM_COL32_WHITE, ImDrawFlags_None, s.stroke.width);
    take(out, s.stroke.color);
  }

  void path(Mesh& out, const PathShape& s) {
    if (s.points.size() < 2) return;
    if (s.closed && s.points.size() >= 3 && s.fill.a + s.fill.r + s.fill.g + s.fill.b > 0) {
      reset(fringe());
      for (Vec2 p : s.points) list.PathLineTo(im(p));
      drop_repeated_points();
      list.PathFillConvex(IM_COL32_WHITE);
      take(out, s.fill);
    }
    if (s.stroke.visible()) {
      reset(fringe());
      for (Vec2 p : s.points) list.PathLineTo(im(p));
      list.PathStroke(IM_COL32_WHITE, s.closed ? ImDrawFlags_Closed : ImDrawFlags_None, s.stroke.width);
      take(out, s.stroke.color);
    }
  }

  void circle(Mesh& out, const CircleShape& s) {
    const float two_pi = 2 * std::numbers::pi_v<float>;
    const int segments = std::clamp(static_cast<int>(std::ceil(s.radius * ppp * 1.5f)) + 8, 12, 256);
    if (s.fill.a + s.fill.r + s.fill.g + s.fill.b > 0) {
      reset(fringe());
      list.PathArcTo(im(s.center), s.radius, 0, two_pi * (segments - 1) / segments, segments - 1);
      list.PathFillConvex(IM_COL32_WHITE);
      take(out, s.fill);
    }
    if (s.stroke.visible()) {
      reset(fringe());
      list.PathArcTo(im(s.center), s.radius, 0, two_pi * (segments - 1) / segments, segments - 1);
      list.PathStroke(IM_COL32_WHITE, ImDrawFlags_Closed, s.stroke.width);
      take(out, s.stroke.color);
    }
  }

  void text(Mesh& out, const TextShape& s) {
    if (!s.galley) return;
    const Color color = s.override_color.value_or(s.galley->color);
    // Glyph images are rasterised on whole pixels: snap each row's top to one.
    const auto snap = [&](float v) { return std::round(v * ppp) / ppp; };
    for (const Row& row : s.galley->rows) {
      const float y = snap(s.pos.y + row.top);
      const float x0 = snap(s.pos.x);
      for (const Glyph& g : row.glyphs) {
        if (!g.ink.is_positive()) continue;
        const Rect q = g.ink.translate({x0, y - row.top});
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back({{q.left, q.top}, g.uv_min, color});
        out.vertices.push_back({{q.right, q.top}, {g.uv_max.x, g.uv_min.y}, color});
        out.vertices.push_back({{q.right, q.bottom}, g.uv_max, color});
        out.vertices.push_back({{q.left, q.bottom}, {g.uv_min.x, g.uv_max.y}, color});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
      }
    }
  }
};

Tessellator::Tessellator(float pixels_per_point, TessellationOptions options, Vec2 white_uv)
    : impl_(std::make_unique<Impl>()), ppp_(pixels_per_point) {
  impl_->options = options;
  impl_->ppp = pixels_per_point;
  impl_->shared.TexUvWhitePixel = im(white_uv);
  impl_->shared.CurveTessellationTol = 1.25f / pixels_per_point;
  impl_->shared.SetCircleTessellationMaxError(0.3f / pixels_per_point);
  impl_->shared.ClipRectFullscreen = ImVec4(-1e30f, -1e30f, 1e30f, 1e30f);
}

Tessellator::~Tessellator() = default;

Mesh Tessellator::tessellate(const Shape& shape) {
  Mesh out;
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, RectShape>) impl_->rect(out, s);
        else if constexpr (std::is_same_v<T, SegmentShape>) impl_->segment(out, s);
        else if constexpr (std::is_same_v<T, PathShape>) impl_->path(out, s);
        else if constexpr (std::is_same_v<T, CircleShape>) impl_->circle(out, s);
        else if constexpr (std::is_same_v<T, TextShape>) impl_->text(out, s);
        else out = s;
      },
      shape);
  return out;
}

}  // namespace lwk::ui
