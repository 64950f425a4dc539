/*
 * Sets up the context's look: the embedded font faces and their fallbacks, one style each for the
 * light and the dark palette, and which of them the theme preference selects.
 */
#include "ui/style.h"

#include "ui/embedded_fonts.h"
#include "ui/system_theme.h"

namespace lwk::ui {

void install_fonts(Context& ctx) {
  FontDefinitions defs;
  defs.faces = {{"display", font_display_ttf()}, {"regular", font_regular_ttf()}, {"strong", font_strong_ttf()}};
  defs.families = {
      {FontFamily::Proportional, {"regular"}},
      {FontFamily::Monospace, {"regular"}},
      {FontFamily::Display, {"display", "regular"}},
      {FontFamily::Strong, {"strong", "regular"}},
  };
  ctx.fonts().set_definitions(std::move(defs));
}

Visuals visuals_for(const Palette& p) {
  Visuals v;
  v.dark = p.dark;
  v.panel_fill = p.background;
  v.window_fill = p.surface;
  v.extreme_bg = p.well;
  v.override_text_color = p.text_primary;
  v.noninteractive_stroke_width = 1.0f;
  v.noninteractive_stroke = p.line;
  v.selection_stroke_width = 1.5f;
  v.selection_stroke = p.focus;
  // The accent at 89/255, about 35 percent.
  v.selection_fill = scale(p.accent, 89.0f / 255.0f);
  v.item_spacing = {8, 8};
  // Zero makes every change of state show at once.
  v.animation_time = 0;
  return v;
}

void install_theme_styles(Context& ctx) {
  ctx.style_of(false) = visuals_for(PEARL);
  ctx.style_of(true) = visuals_for(GRAPHITE);
  ctx.set_fallback_dark(true);
  ctx.set_theme_preference(ThemePreference::System);
}

void apply_theme_preference(Context& ctx, std::optional<Theme> theme) {
  if (!theme) {
    // The system setting is read again only when no theme is chosen.
    ctx.set_system_dark(system_prefers_dark());
    ctx.set_theme_preference(ThemePreference::System);
    return;
  }
  // Graphite selects the dark style, and any other theme the light one.
  ctx.set_theme_preference(*theme == Theme::Graphite ? ThemePreference::Dark : ThemePreference::Light);
}

}  // namespace lwk::ui
