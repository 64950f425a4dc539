#include "ui/text_widgets.h"

#include <cmath>

namespace lwk::ui {
namespace {

void report_label(Ui& ui, const Response& r, std::string_view text) {
  ui.ctx().report({r.id, Role::Label, std::string(text), {}, {}, {}, r.rect});
}

}  // namespace

std::shared_ptr<Galley> tracked_text(Context& ctx, std::string_view text, Color color) {
  return ctx.fonts().layout(text, {11, FontFamily::Strong}, color, INFINITY, 0.9f);
}

void paint_embossed(const Painter& painter, Vec2 pos, const std::shared_ptr<Galley>& galley, Color emboss,
                    float emboss_offset, Color color) {
  if (galley->empty()) return;
  painter.extend({TextShape{{pos.x, pos.y + emboss_offset}, galley, emboss}, TextShape{pos, galley, color}});
}

Response text_chip(Ui& ui, std::string_view text) {
  const Palette& p = ui.palette();
  auto galley = tracked_text(ui.ctx(), text, p.text_muted);
  const Response r = ui.allocate_exact_size(galley->size, Sense::Hover);
  paint_embossed(ui.painter(), r.rect.min(), galley, p.emboss, p.emboss_offset, p.text_muted);
  report_label(ui, r, text);
  return r;
}

Response wrapped_label(Ui& ui, std::string_view text, FontId font, Color color) {
  return stable_label(ui, text, {}, font, color);
}

float wrapped_height(Context& ctx, FontId font, float wrap_width, std::string_view text, float height_so_far) {
  return std::max(height_so_far, ctx.fonts().layout(text, font, {}, wrap_width)->size.y);
}

Response stable_label(Ui& ui, std::string_view text, std::span<const std::string> alternatives, FontId font,
                      Color color) {
  const float width = ui.available_width();
  auto galley = ui.ctx().fonts().layout(text, font, color, width);
  float height = galley->size.y;
  for (const auto& alt : alternatives) height = wrapped_height(ui.ctx(), font, width, alt, height);
  const Response r = ui.allocate_exact_size({galley->size.x, height}, Sense::Hover);
  ui.painter().add(TextShape{r.rect.min(), galley});
  report_label(ui, r, text);
  return r;
}

Response secondary_label(Ui& ui, std::string_view text) {
  auto galley = ui.ctx().fonts().layout(text, {13.5f, FontFamily::Proportional}, ui.palette().text_muted);
  const Response r = ui.allocate_exact_size({galley->size.x, 40}, Sense::Hover);
  ui.painter().add(TextShape{{r.rect.left, r.rect.center().y - galley->size.y / 2}, galley});
  report_label(ui, r, text);
  return r;
}

std::pair<float, float> digit_ink_extent(Context& ctx, FontId font) {
  auto galley = ctx.fonts().layout("0", font, {});
  if (!ctx.fonts().has_glyph(font, U'0') || galley->rows.empty() || galley->rows[0].glyphs.empty())
    return {0, galley->size.y};
  const Rect ink = galley->rows[0].glyphs[0].ink;
  return {ink.top, ink.bottom};
}

float countdown_block_height(float gap, float digit_size, Context& ctx) {
  const auto [top, bottom] = digit_ink_extent(ctx, {digit_size, FontFamily::Display});
  return std::ceil(bottom - top) + tracked_text(ctx, "A", {})->size.y + 2 * gap + 44;
}

}  // namespace lwk::ui
