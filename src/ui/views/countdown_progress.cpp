/*
 * Draws the countdown's progress track and animates its fill. Each frame, countdown_progress
 * reserves a 44-high row and reports it with Role::Progress. It passes the ProgressAnimation
 * stored under the track's id through glide_progress to get the fraction actually shown, then
 * stores the next state back. It then paints the sunken track with inner_shadow_rings, the fill
 * with its shadows, gradient and highlights, the ticks, and a top gloss split around the fill's
 * nose.
 */
#include "ui/views/countdown_progress.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "ui/painters.h"

namespace lwk::ui {
namespace {

// The length of one glide, and how long a track may go unseen before its stored state is ignored.
constexpr double GLIDE_SECONDS = 0.4;
constexpr double FORGET_AFTER_SECONDS = 1.5;
// A start time meaning no glide: it makes the elapsed share infinite, so the running-glide branch
// is skipped.
constexpr double NO_GLIDE = -std::numeric_limits<double>::infinity();

Color white(float alpha) {
  const auto a = static_cast<std::uint8_t>(std::clamp(alpha + 0.5f, 0.0f, 255.0f));
  return {a, a, a, a};
}

// A filled outline whose colour runs from `top` to `bottom` over the given band.
Mesh gradient_fill(const Painter& painter, std::vector<Vec2> outline, float band_top, float band_height,
                   const std::function<Color(float t)>& color) {
  // Tessellated in opaque white; each vertex is then multiplied by the colour at its height in the
  // band.
  Mesh mesh = tessellate_shape(painter, PathShape{std::move(outline), true, {255, 255, 255, 255}});
  for (Vertex& v : mesh.vertices)
    v.color = multiply(v.color, color(std::clamp((v.pos.y - band_top) / std::max(band_height, 1.0f), 0.0f, 1.0f)));
  return mesh;
}

}  // namespace

GlideStep glide_progress(const ProgressAnimation* stored, float target, double now, float ppp, float width) {
  const ProgressAnimation snapped{NO_GLIDE, target, target, now};
  // Without stored state, or after more than 1.5 s unseen, the target is shown at once.
  if (!stored || now - stored->last_seen > FORGET_AFTER_SECONDS) return {target, snapped};
  // Signed on purpose: a falling fraction always snaps, only a visible rise glides.
  const auto visible_rise = [&](float from) { return ppp * width * (target - from) >= 1; };
  const double u = (now - stored->glide_start) / GLIDE_SECONDS;
  if (u >= 0 && u < 1) {
    // Cubic ease-out: u = 0.5 gives e = 0.875.
    const auto e = static_cast<float>(1 - std::pow(1 - u, 3));
    const float current = stored->glide_from + (stored->glide_to - stored->glide_from) * e;
    // At 2 pixels per point on a 300-point track, a remaining rise of 0.001 is 0.6 pixel, so it
    // snaps.
    if (!visible_rise(current)) return {target, snapped};
    // A new target during a glide keeps the glide's start and origin, so the motion continues on
    // the same timing toward the new end.
    return {stored->glide_from + (target - stored->glide_from) * e,
            {stored->glide_start, stored->glide_from, target, now}};
  }
  // Outside a glide, a visible rise starts a new glide from the last target; an unchanged or
  // falling target snaps.
  const float from = stored->glide_to;
  if (!visible_rise(from)) return {target, snapped};
  return {from, {now, from, target, now}};
}

Mesh inner_shadow_rings(const Painter& painter, Rect rect, float radius, float step,
                        const std::function<Color(float, float)>& color) {
  constexpr int RINGS = 7;
  constexpr int POINTS = 36;
  const float deg = std::numbers::pi_v<float> / 180;
  const Vec2 uv = painter.ctx().fonts().white_uv();
  Mesh mesh;
  for (int i = 0; i < RINGS; ++i) {
    const float d = static_cast<float>(i) * step;
    const Rect r = rect.shrink(d);
    // Each ring's corner radius shrinks with the inset, never exceeds half the ring's width or
    // height, and never drops below 0.
    const float cr = std::max(0.0f, std::min({radius - d, r.width() / 2, r.height() / 2}));
    // Nine points per corner, clockwise from the top-right corner.
    const Vec2 centres[4] = {{r.right - cr, r.top + cr}, {r.right - cr, r.bottom - cr},
                             {r.left + cr, r.bottom - cr}, {r.left + cr, r.top + cr}};
    for (int corner = 0; corner < 4; ++corner)
      for (int k = 0; k < 9; ++k) {
        // Corner 0 sweeps from -90° to 0° in 11.25° steps, so 9 points cover each quarter and 36
        // make a ring; POINTS must stay 4 × 9.
        const float angle = (-90.0f + 90.0f * static_cast<float>(corner) + 11.25f * static_cast<float>(k)) * deg;
        const Vec2 c = centres[corner];
        mesh.vertices.push_back({{c.x + cr * std::cos(angle), c.y + cr * std::sin(angle)}, uv, color(d, angle)});
      }
  }
  for (std::uint32_t i = 0; i + 1 < RINGS; ++i)
    for (std::uint32_t k = 0; k < POINTS; ++k) {
      // Each segment of ring i is joined to ring i + 1 by two triangles; k1 wraps 35 back to 0 to
      // close the loop.
      const std::uint32_t k1 = (k + 1) % POINTS;
      const std::uint32_t a = i * POINTS, b = (i + 1) * POINTS;
      mesh.indices.insert(mesh.indices.end(), {a + k, a + k1, b + k, a + k1, b + k1, b + k});
    }
  return mesh;
}

float countdown_progress(Ui& ui, float fraction, std::span<const float> ticks, std::string_view label,
                         std::optional<double> value) {
  Context& ctx = ui.ctx();
  const Palette& p = ui.palette();
  const Response r = ui.allocate_exact_size({ui.available_width(), 44}, Sense::Hover);
  const Rect T = r.rect.shrink(5);
  const float W = T.width(), H = T.height();
  // The percentage, 0 to 100, as the value; none without a countdown.
  ctx.report({r.id, Role::Progress, std::string(label), value ? fmt::format("{}", *value) : "", {}, {}, T});

  const Id key = r.id.with("progress-glide");
  // The shown fraction comes from last frame's stored state, and the next state is stored back at
  // once under the same key.
  const GlideStep glide = glide_progress(ctx.data<ProgressAnimation>(key), fraction, ctx.time(), ctx.pixels_per_point(), W);
  ctx.insert_data(key, glide.next);
  const float s = glide.shown;
  if (s != fraction) ctx.request_repaint();

  const Painter painter = ui.painter();
  const auto r10 = CornerRadius::same(10);
  const float x_s = T.left + s * W;
  sunken_surface(painter, p, T, r10, p.track_top, p.track_bottom, PROGRESS_TRACK_INSET);
  std::vector<Shape> shapes;
  shapes.push_back(inner_shadow_rings(painter, T, 10, 1, [&](float d, float angle) {
    // Shadow along the left edge fades out over 4 points of inset, and along the top over 6. At
    // angle 180° and inset 2, the left term is 0.25.
    const float left = std::max(0.0f, -std::cos(angle)) * std::pow(std::max(0.0f, 1 - d / 4), 2.0f);
    const float top = std::max(0.0f, -std::sin(angle)) * std::pow(std::max(0.0f, 1 - d / 6), 2.0f);
    const float a = std::clamp(p.track_shadow.a * std::min(1.0f, std::max(left, top)) + 0.5f, 0.0f, 255.0f);
    return Color{0, 0, 0, static_cast<std::uint8_t>(a)};
  }));
  shapes.push_back(RectShape{T, r10, {}, {1, p.track_outline, StrokeKind::Inside}});
  shapes.push_back(bottom_sheen(painter, T, r10, p.track_sheen));
  painter.extend(shapes);

  std::vector<Vec2> fill = progress_fill_points(T, x_s);
  const bool has_fill = fill.size() >= 3;
  if (has_fill) {
    const Rect under{T.left, T.top, x_s, T.bottom};
    // The corner radius of the shadows under the fill: half the fill's smaller side, capped at 5
    // and rounded.
    const auto cr = static_cast<std::uint8_t>(std::lround(std::max(0.0f, std::min(5.0f, 0.5f * std::min(under.width(), under.height())))));
    // Clipped one point inside the track so the offset shadows stay within it.
    painter.with_clip_rect(T.shrink(1).intersect(painter.clip_rect()))
        .extend({RectShape{under.translate({0, 2}), CornerRadius::same(cr), p.progress_shadow, {}, 5},
                 RectShape{under.translate({0, 1}), CornerRadius::same(cr), p.progress_halo, {}, 5}});

    std::vector<Shape> glow;
    glow.push_back(gradient_fill(painter, std::move(fill), T.top, H,
                                 [&](float t) { return mix(p.progress_top, p.progress_bottom, t); }));
    const Rect band{T.left + 2, T.top + 2, T.right, T.top + 2 + H / 3};
    std::vector<Vec2> gloss = progress_fill_points(band, x_s - 2);
    if (gloss.size() >= 3)
      glow.push_back(gradient_fill(painter, std::move(gloss), band.top, band.height(),
                                   [&](float t) { return white((1 - t) * p.progress_highlight.a); }));
    // The highlight line ends 2 points plus half the fill width (capped at 7) before the fill's
    // edge, and is drawn only when it is longer than 10.
    const float x_e = x_s - 2 - std::min(7.0f, s * W) / 2;
    if (x_e - T.left > 10)
      glow.push_back(SegmentShape{{T.left + 5, T.top + 2.5f}, {x_e, T.top + 2.5f}, {1, white(p.dark ? 151 : 148)}});
    if (x_s - 7 - T.left > 10) {
      // Inside the round nose, following its curve.
      std::vector<Vec2> arc;
      const float base = x_s - 7, mid = T.center().y, m = H / 2;
      for (int j = 0; j <= 8; ++j) {
        // l runs from -0.75 to 0.75, so the arc bows 4 points right at the middle and about 2.6 at
        // its ends.
        const float l = -0.75f + 1.5f * static_cast<float>(j) / 8;
        arc.push_back({base + 4 * std::sqrt(std::max(1 - l * l, 0.0f)), mid + l * (m - 3)});
      }
      glow.push_back(PathShape{std::move(arc), false, {}, {1.2f, p.progress_highlight}});
    }
    painter.extend(glow);
  }

  engraved_ticks(painter, p.tick_dark, p.tick_light, T.top, T.bottom, T, ticks, has_fill, x_s);

  const Rect gloss{T.left + 2, T.top + 2, T.right - 2, T.top + 2 + H / 4};
  std::vector<Shape> top_gloss;
  const auto piece = [&](float left, float right, CornerRadius radius) {
    if (right - left >= 4)
      top_gloss.push_back(rect_shape(painter, {left, gloss.top, right, gloss.bottom}, radius, p.cell_highlight, {}));
  };
  if (!has_fill) {
    piece(gloss.left, gloss.right, {8, 8, 3, 3});
  } else {
    // With a fill, the gloss breaks from 10 points before the fill's edge to 3 after it, leaving
    // the nose clear.
    piece(gloss.left, std::min(gloss.right, x_s - 10), {8, 3, 3, 3});
    piece(std::max(gloss.left, x_s + 3), gloss.right, {3, 8, 3, 3});
  }
  painter.extend(top_gloss);
  return W;
}

}  // namespace lwk::ui
