/*
 * Draws the app's own controls: text buttons, a toggle switch, a stepper pair and a segmented
 * control. Each widget allocates or interacts with its rectangle, reports itself with a role and
 * label, gets animated hover and press factors from hover_factor, paints its surfaces, and ends
 * with finish_widget for the focus ring and pointer cursor. Hover and press state lives in the
 * context's per-id storage under keys derived from the widget's response id, so ids must stay
 * stable across frames for the animations to continue.
 */
#include "ui/widgets.h"

#include <cmath>

#include "ui/press_timing.h"

namespace lwk::ui {
namespace {

constexpr float HOVER_SECONDS = 0.12f;
constexpr float TOGGLE_SECONDS = 0.15f;
// Shared by button labels, segment labels and text_button_width, so measured and drawn widths
// agree.
const FontId BUTTON_FONT{14, FontFamily::Strong};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color sunken_top(const Palette& p) { return darken(p.well, p.well_darken); }
Color sunken_bottom(const Palette& p) { return lighten(p.well, p.well_lighten); }


// Centres the galley on the given rectangle; callers pass the drawn body, which follows the press
// offset.
void paint_centered(const Painter& painter, Rect rect, const std::shared_ptr<Galley>& galley) {
  const Vec2 c = rect.center();
  painter.add(TextShape{{c.x - galley->size.x / 2, c.y - galley->size.y / 2}, galley});
}

// A NaN minimum means none; the width is the text plus 16 points each side, rounded up, so text
// 57.3 wide with no minimum gives 90.
float button_width(float text_width, float min_width) {
  const float minimum = std::isnan(min_width) ? 0 : min_width;
  return std::ceil(std::max(minimum, text_width + 32));
}

}  // namespace

float text_button_width(Context& ctx, std::string_view text, float min_width) {
  return button_width(ctx.fonts().layout(text, BUTTON_FONT, {})->size.x, min_width);
}

void outline_inside(const Painter& painter, Rect rect, float radius, Color color) {
  // The radius is truncated to a whole number for the corner radius.
  painter.add(RectShape{rect, CornerRadius::same(static_cast<std::uint8_t>(radius)), {},
                        {1, color, StrokeKind::Inside}});
}

Rect raised_face(const Painter& painter, const Palette& p, Rect rect, float radius, float hover, float press) {
  // The face blends from control to control_hover by the clamped hover, then is lightened for the
  // top and darkened for the bottom.
  const Color face = mix(p.control, p.control_hover, clamp01(hover));
  return raised_surface(painter, p, rect, CornerRadius::same(static_cast<std::uint8_t>(radius)),
                        lighten(face, p.raise_lighten), darken(face, p.raise_darken), std::nullopt,
                        ShadowStyle::Control, hover, press);
}

void finish_widget(Ui& ui, const Response& r, const Palette& p, float radius) {
  if (r.has_focus) paint_focus_ring(ui.painter(), p, r.rect, radius);
  if (r.hovered) ui.ctx().set_cursor(CursorIcon::PointingHand);
}

HoverPress hover_factor(Ui& ui, const Response& response) {
  Context& ctx = ui.ctx();
  HoverPress out;
  out.hovered = response.hovered;
  // animate_bool eases toward the current hovered state over HOVER_SECONDS.
  out.hover = ctx.animate_bool(response.id.with("hover-factor"), response.hovered, HOVER_SECONDS);

  // press_step receives the stored value, whether the widget is held or clicked this frame, and
  // the current time; it returns what to keep, the press amount and an optional repaint delay.
  const Id key = response.id.with("press-until");
  const double* stored = ctx.data<double>(key);
  const PressStep step =
      press_step(stored ? std::optional(*stored) : std::nullopt, response.held || response.clicked, ctx.time());
  // The stored entry is removed once press_step keeps nothing, so the next press starts fresh.
  if (step.keep) ctx.insert_data(key, *step.keep);
  else if (stored) ctx.remove_data(key);
  // Asks for another frame so the press fade runs on without new input.
  if (step.repaint_after) ctx.request_repaint_after(*step.repaint_after);
  out.press = step.press;
  return out;
}

void paint_focus_ring(const Painter& painter, const Palette& p, Rect rect, float radius) {
  // The inner ring in the surface colour separates the focus ring from the widget; the outer ring
  // is drawn around the rectangle grown by 2 with radius plus 2 so the corners stay concentric.
  const auto r = static_cast<std::uint8_t>(radius);
  painter.extend({RectShape{rect, CornerRadius::same(r), {}, {2, p.surface, StrokeKind::Outside}},
                  RectShape{rect.expand(2), CornerRadius::same(static_cast<std::uint8_t>(r + 2)), {},
                            {2, p.focus, StrokeKind::Outside}}});
}

Response text_button(Ui& ui, std::string_view text, ButtonStyle style, float min_width) {
  const Palette& p = ui.palette();
  // Quiet buttons start muted and switch to primary text while hovered.
  Color text_color = style == ButtonStyle::Primary     ? p.on_accent
                     : style == ButtonStyle::Secondary ? p.text_primary
                                                       : p.text_muted;
  auto galley = ui.ctx().fonts().layout(text, BUTTON_FONT, text_color);
  // Every text button is 44 points tall.
  const Response r = ui.allocate_exact_size({button_width(galley->size.x, min_width), 44}, Sense::Click);
  ui.ctx().report({r.id, Role::Button, std::string(text), {}, {}, {}, r.rect});

  const HoverPress hp = hover_factor(ui, r);
  const float t = clamp01(hp.hover);
  const Painter painter = ui.painter();
  Rect body = r.rect;
  switch (style) {
    case ButtonStyle::Primary:
      // The primary gradient's bottom blends from the deep accent toward the hover accent by t.
      body = raised_surface(painter, p, r.rect, CornerRadius::same(10), p.accent, mix(p.accent_deep, p.accent_hover, t),
                            p.accent_shadow, ShadowStyle::Control, hp.hover, hp.press);
      break;
    case ButtonStyle::Secondary:
      body = raised_face(painter, p, r.rect, 10, hp.hover, hp.press);
      break;
    case ButtonStyle::Quiet:
      // A quiet button has no face at rest; it appears only while the hover or press animation is
      // above zero.
      if (hp.hover > 0 || hp.press > 0) body = raised_face(painter, p, r.rect, 10, hp.hover, hp.press);
      // Uses the instant hovered flag, not the animated factor, so the text colour changes at
      // once.
      if (hp.hovered) galley->color = p.text_primary;
      break;
  }
  paint_centered(painter, body, galley);
  finish_widget(ui, r, p, 10);
  return r;
}

Response toggle_switch(Ui& ui, bool on, std::string_view label) {
  const Palette& p = ui.palette();
  const Response r = ui.allocate_exact_size({44, 24}, Sense::Click);
  ui.ctx().report({r.id, Role::Switch, std::string(label), {}, on, {}, r.rect});
  // k runs from 0 to 1 as the switch turns on and drives both the track look and the knob
  // position.
  const float k = ui.ctx().animate_bool(r.id.with("toggle"), on, TOGGLE_SECONDS);
  const Painter painter = ui.painter();
  const Rect track = r.rect;
  const auto radius = CornerRadius::same(12);

  // The track changes look at the middle of the slide; the knob moves all the way.
  if (k >= 0.5f && !p.dark) {
    sunken_surface(painter, p, track, radius, darken(p.selected, p.well_darken), lighten(p.selected, p.well_lighten),
                   TOGGLE_INSET);
  } else if (k >= 0.5f) {
    // In the dark theme the on track is raised and outlined instead of sunken.
    raised_surface(painter, p, track, radius, lighten(p.selected, p.selected_lighten),
                   darken(p.selected, p.selected_darken), p.accent_shadow, ShadowStyle::Small, 0, 0);
    outline_inside(painter, track, 12, p.selected_outline);
  } else {
    sunken_surface(painter, p, track, radius, sunken_top(p), sunken_bottom(p), TOGGLE_INSET);
    outline_inside(painter, track, 12, p.control_outline);
  }

  const float v = ui.ctx().animate_bool(r.id.with("knob-hover"), r.hovered, HOVER_SECONDS);
  const Color face = mix(p.control, p.control_hover, v);
  // The knob centre slides from 12 points inside the left edge to 12 inside the right; on the
  // 44-point track it travels 20 points, so k = 0.5 puts it at left + 22.
  const Vec2 knob{track.left + 12 + (track.width() - 24) * k, track.center().y};
  raised_surface(painter, p, Rect::from_center_size(knob, {18, 18}), CornerRadius::same(9),
                 lighten(face, p.raise_lighten), darken(face, p.raise_darken), std::nullopt, ShadowStyle::Small, v, 0);
  finish_widget(ui, r, p, 12);
  return r;
}

std::optional<int> stepper_pair(Ui& ui, std::string_view value, std::string_view minus_label,
                                std::string_view plus_label) {
  const Palette& p = ui.palette();
  // Only hover is sensed on the whole track; the two buttons inside get their own ids and clicks.
  const Response whole = ui.allocate_exact_size({132, 40}, Sense::Hover);
  ui.ctx().report({whole.id, Role::Label, std::string(value), std::string(value), {}, {}, whole.rect});
  const Painter painter = ui.painter();
  const Rect track = whole.rect;
  sunken_surface(painter, p, track, CornerRadius::same(10), sunken_top(p), sunken_bottom(p), TRACK_INSET);
  outline_inside(painter, track, 10, p.control_outline);

  std::optional<int> step;
  for (int i = 0; i < 2; ++i) {
    // The minus sits 3 points in from the left, the plus 3 in from the right, each 32 by 34
    // points.
    const float left = i == 0 ? track.left + 3 : track.right - 35;
    const Rect rect{left, track.top + 3, left + 32, track.top + 37};
    const Response r = ui.interact(rect, ui.id().with("step", static_cast<std::uint64_t>(i)), Sense::Click);
    ui.ctx().report({r.id, Role::Button, std::string(i == 0 ? minus_label : plus_label), {}, {}, {}, r.rect});
    const HoverPress hp = hover_factor(ui, r);
    const Rect body = raised_face(painter, p, rect, 7, hp.hover, hp.press);
    const Vec2 c = body.center();
    const Stroke glyph{2, hp.hovered ? p.text_primary : p.text_secondary};
    painter.add(SegmentShape{{c.x - 5.5f, c.y}, {c.x + 5.5f, c.y}, glyph});
    // The plus adds a vertical stroke to the shared horizontal one.
    if (i == 1) painter.add(SegmentShape{{c.x, c.y - 5.5f}, {c.x, c.y + 5.5f}, glyph});
    finish_widget(ui, r, p, 7);
    // Only one button can set step; if both report a click in one frame, plus, checked last, wins.
    if (r.clicked) step = i == 0 ? -1 : 1;
  }
  paint_centered(painter, track, ui.ctx().fonts().layout(value, {15, FontFamily::Strong}, p.text_primary));
  return step;
}

Rect segment_fill(const Painter& painter, const Palette& p, Rect rect, CornerRadius radius, float hover, float press) {
  const Color top = lighten(p.selected, p.selected_lighten);
  // Hover lifts the bottom colour toward the top, at most halfway.
  const Color bottom = mix(darken(p.selected, p.selected_darken), top, 0.5f * clamp01(hover));
  const Rect body =
      raised_surface(painter, p, rect, radius, top, bottom, p.accent_shadow, ShadowStyle::Control, hover, press);
  // The outline is drawn only when the palette gives a selected outline other than the default
  // colour.
  if (p.selected_outline != Color{}) outline_inside(painter, body, radius.nw, p.selected_outline);
  return body;
}

std::optional<std::uint8_t> segmented_control(Ui& ui, std::span<const SegmentItem> items, std::uint8_t current,
                                              float cell_width) {
  const Palette& p = ui.palette();
  const auto n = static_cast<float>(items.size());
  // The 3-point inset on each side gives the extra 6; three cells of 80 make the control 246 wide.
  const Response whole = ui.allocate_exact_size({n * cell_width + 6, 40}, Sense::Hover);
  const Painter painter = ui.painter();
  const Rect track = whole.rect;
  sunken_surface(painter, p, track, CornerRadius::same(10), sunken_top(p), sunken_bottom(p), TRACK_INSET);
  outline_inside(painter, track, 10, p.control_outline);

  std::optional<std::uint8_t> result;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float left = track.left + 3 + static_cast<float>(i) * cell_width;
    const Rect cell{left, track.top + 3, left + cell_width, track.top + 37};
    // Cell ids follow the position index, not the item value.
    const Response r = ui.interact(cell, ui.id().with("segment", i), Sense::Click);
    const bool selected = items[i].value == current;
    ui.ctx().report({r.id, Role::SelectableCell, items[i].label, {}, {}, selected, r.rect});
    const HoverPress hp = hover_factor(ui, r);
    Rect body = cell;
    Color label = p.text_secondary;
    if (selected) {
      body = segment_fill(painter, p, cell, CornerRadius::same(7), hp.hover, hp.press);
      label = p.on_selected;
    } else if (hp.hover > 0 || hp.press > 0) {
      body = raised_face(painter, p, cell, 7, hp.hover, hp.press);
      label = hp.hovered ? p.text_primary : p.text_secondary;
    }
    paint_centered(painter, body, ui.ctx().fonts().layout(items[i].label, BUTTON_FONT, label));
    finish_widget(ui, r, p, 7);
    // Clicking the already selected cell also returns its value.
    if (r.clicked) result = items[i].value;
  }
  return result;
}

}  // namespace lwk::ui
