/*
 * Draws the header row. At the left are a dot and the title; next comes a left-to-right group with
 * the tagline chip, a flexible gap, the "by" label and the website button. A status pill is pinned
 * to the right edge by a right-to-left child over the same row. The gap is whatever the row has
 * spare after every piece is measured, clamped to 0..16. The logo texture is built once per pixel
 * size and cached in the context's data store, and a click on the button appends an OpenWebsite
 * action.
 */
#include "ui/views/header_bar.h"

#include <fmt/format.h>

#include <cmath>

#include "ui/logo.h"
#include "ui/painters.h"
#include "ui/text_table.h"
#include "ui/text_widgets.h"
#include "ui/widgets.h"

namespace lwk::ui {
namespace {

const FontId PILL_FONT{12.5f, FontFamily::Strong};

float baseline(const Galley& g) {
  // Without glyphs in the first row, 0.8 of the galley height is used as the baseline.
  if (g.rows.empty() || g.rows[0].glyphs.empty()) return 0.8f * g.size.y;
  return g.rows[0].top + g.ascent;
}

// The logo reduced to the display's pixels, uploaded once per pixel size.
std::optional<TextureId> logo_texture(Context& ctx, std::uint32_t n) {
  // Keyed by pixel size, so a change of display scale loads a new texture; earlier ones stay
  // cached under their own keys.
  const Id key = Id::from("quorvane-logo").with(n);
  if (const TextureId* id = ctx.data<TextureId>(key)) return *id;
  const PixelImage* logo = logo_image();
  // Without a logo image, nothing is drawn.
  if (!logo) return std::nullopt;
  const PixelImage small = resize_box_filter(*logo, n);
  const TextureId id = ctx.load_texture(static_cast<int>(n), static_cast<int>(n), small.rgba.data());
  ctx.insert_data(key, id);
  return id;
}

void paint_logo(const Painter& painter, Rect button) {
  Context& ctx = painter.ctx();
  const float ppp = ctx.pixels_per_point();
  // The pixel size of the 24-point logo, at least 1: 1.5 pixels per point gives 36.
  const auto n = static_cast<std::uint32_t>(std::max(1L, std::lround(ppp * 24)));
  const std::optional<TextureId> texture = logo_texture(ctx, n);
  if (!texture) return;
  const float size = static_cast<float>(n) / ppp;
  const Vec2 box{button.left + 9, button.center().y - 12};
  // Centred in the 24-point box and snapped to whole physical pixels, so each texel lands on one
  // pixel.
  const Vec2 pos{std::round((box.x + (24 - size) / 2) * ppp) / ppp, std::round((box.y + (24 - size) / 2) * ppp) / ppp};
  Mesh quad;
  quad.texture = *texture;
  const Color white{255, 255, 255, 255};
  quad.vertices = {{pos, {0, 0}, white},
                   {{pos.x + size, pos.y}, {1, 0}, white},
                   {{pos.x + size, pos.y + size}, {1, 1}, white},
                   {{pos.x, pos.y + size}, {0, 1}, white}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  painter.add(quad);
}

void website_button(Ui& ui, float width, std::string_view label, std::vector<UiAction>& actions) {
  const Palette& p = ui.palette();
  const Response r = ui.allocate_exact_size({width, 30}, Sense::Click);
  ui.ctx().report({r.id, Role::Link, std::string(label), {}, {}, {}, r.rect});
  const HoverPress hp = hover_factor(ui, r);
  const Painter painter = ui.painter();
  // The lower colour moves from accent_deep toward accent_hover as the hover factor rises.
  raised_surface(painter, p, r.rect, CornerRadius::same(10), p.accent,
                 mix(p.accent_deep, p.accent_hover, std::clamp(hp.hover, 0.0f, 1.0f)), p.accent_shadow,
                 ShadowStyle::Control, hp.hover, hp.press);
  paint_logo(painter, r.rect);
  const PlacedGalley name = website_label_layout(ui.ctx(), r.rect);
  painter.add(TextShape{name.pos, name.galley});
  finish_widget(ui, r, p, 10);
  if (r.clicked) actions.push_back(UiAction::OpenWebsite{});
}

void status_pill(Ui& ui, const PillState& state, const std::shared_ptr<Galley>& text) {
  const Palette& p = ui.palette();
  // The width is the text plus 27 on the left, where the dot sits, and 12 on the right.
  const Response r = ui.allocate_exact_size({text->size.x + 39, 26}, Sense::Hover);
  const Painter painter = ui.painter();
  raised_surface(painter, p, r.rect, CornerRadius::same(13), lighten(state.fill, p.raise_lighten),
                 darken(state.fill, p.raise_darken), std::nullopt, ShadowStyle::Small, 0, 0);
  const float mid = r.rect.center().y;
  painter.extend({RectShape{r.rect, CornerRadius::same(13), {}, {1, scale(state.text_color, 0.35f), StrokeKind::Inside}},
                  CircleShape{{r.rect.left + 15.5f, mid}, 3.5f, state.text_color},
                  TextShape{{r.rect.left + 27, mid - text->size.y / 2}, text}});
  ui.ctx().report({r.id, Role::Label, state.text, {}, {}, {}, r.rect});
}

}  // namespace

PillState status_pill_state(const MainViewModel& model, const Palette& p) {
  const TextTable& t = text_table(model.language);
  const EngineStatus& s = model.engine_status;
  // Being stopped for good and being blocked both take precedence over the engine's mode.
  if (model.engine_stopped) return {std::string(t[Text::pill_stopped]), p.error_text, p.error_fill};
  if (s.blocked) return {std::string(t[Text::pill_blocked]), p.error_text, p.error_fill};
  switch (s.mode.kind) {
    case EngineMode::Kind::Running: return {std::string(t[Text::pill_running]), p.success_text, p.success_fill};
    case EngineMode::Kind::Off: return {std::string(t[Text::pill_off]), p.text_muted, p.control};
    case EngineMode::Kind::Paused:
      // Paused shows the end of the pause through the model's time formatter.
      return {fmt::format(fmt::runtime(text_templates(model.language).paused_until), model.format_time(s.mode.until)),
              p.info_text, p.info_fill};
    case EngineMode::Kind::OutsideHours: break;
  }
  // Outside hours falls out of the switch to this line.
  return {std::string(t[Text::pill_outside_hours]), p.text_muted, p.control};
}

// Clamped to 0..16 and rounded to a 1/32 point: 7.3 gives 234 / 32 = 7.3125.
float maker_gap(float spare) { return std::round(std::clamp(spare, 0.0f, 16.0f) * 32) / 32; }

void header_bar(Ui& ui, const MainViewModel& model, std::vector<UiAction>& actions) {
  Context& ctx = ui.ctx();
  const Palette& p = ui.palette();
  const TextTable& t = text_table(model.language);
  const Rect row = ui.allocate_exact_size({ui.available_width(), 32}, Sense::Hover).rect;
  const float c = row.center().y;

  auto title = ctx.fonts().layout(text_templates(model.language).title, {25, FontFamily::Display}, p.text_primary);
  ui.painter().extend({CircleShape{{row.left + 6, c + 1}, 6, p.accent_bright},
                       TextShape{{row.left + 20, c - title->size.y / 2}, title}});
  ctx.report({ui.id().with("title"), Role::Label, title->text, {}, {}, {},
              Rect::from_min_size({row.left + 20, c - title->size.y / 2}, title->size)});

  const PillState pill = status_pill_state(model, p);
  auto pill_text = ctx.fonts().layout(pill.text, PILL_FONT, pill.text_color);
  auto by = tracked_text(ctx, t[Text::by], p.text_muted);
  auto tagline = tracked_text(ctx, t[Text::header_subtitle], p.text_muted);
  const float w_by = std::ceil(by->size.x);
  const float button_width = website_button_width(ctx);

  const float group_left = row.left + 20 + title->size.x + 16;
  const float tagline_right = group_left + tagline->size.x;
  // What is left after the tagline, the pill (text + 39), a 12-point margin, the "by" label with
  // its 6-point gap, and the button.
  const float spare = row.right - tagline_right - (pill_text->size.x + 39) - 12 - (w_by + 6 + button_width);
  const float gap = maker_gap(spare);

  // Zero item spacing, so only the explicit spaces separate the group's items.
  Ui group = ui.child({group_left, row.top, row.right, row.bottom}, {Direction::LeftToRight, Align::Center}, {0, 0});
  text_chip(group, t[Text::header_subtitle]);
  group.add_space(gap);
  const Response by_rect = group.allocate_exact_size({w_by, 30}, Sense::Hover);
  // Level with the baseline of the maker's name, centred the same way in the button.
  const PlacedGalley name = website_label_layout(ctx, Rect::from_min_size({0, by_rect.rect.top}, {button_width, 30}));
  const float by_top = name.pos.y + baseline(*name.galley) - baseline(*by);
  paint_embossed(group.painter(), {by_rect.rect.left, by_top}, by, p.emboss, p.emboss_offset, p.text_muted);
  ctx.report({by_rect.id, Role::Label, std::string(t[Text::by]), {}, {}, {}, by_rect.rect});
  group.add_space(6);
  website_button(group, button_width, t[Text::website_label], actions);

  // Right to left over the whole row, so the pill sits at its right edge.
  Ui right = ui.child(row, {Direction::RightToLeft, Align::Center}, {8, 0});
  status_pill(right, pill, pill_text);
}

}  // namespace lwk::ui
