/*
 * Lays out the footer row: from the left, the version, then the language label and choice, then
 * the theme label and choice; from the right, the two buttons. It then appends one action for each
 * choice changed or button clicked. Label columns are sized for the wider language, so the
 * controls keep their place when the language changes.
 */
#include "ui/views/footer_bar.h"

#include <cmath>

#include "ui/text_table.h"
#include "ui/widgets.h"

namespace lwk::ui {
namespace {

const FontId LABEL_FONT{13.5f, FontFamily::Proportional};
constexpr float CONTROL_WIDTH = 174;  // two cells of 84 on their track

// As wide as the wider language's label, so that the controls never move.
float label_column(Context& ctx, Text slot) {
  // Lays out the slot's label in each language and keeps the wider one, rounded up to a whole
  // point.
  float w = 0;
  for (Language l : {Language::English, Language::French})
    w = std::max(w, ctx.fonts().layout(text_table(l)[slot], LABEL_FONT, {})->size.x);
  return std::ceil(w);
}

// Draws muted text vertically centred on the row at x, reports it as a label, and returns its
// width so the next item can be placed.
float centred_text(Ui& ui, Rect row, float x, std::string_view text, FontId font) {
  auto g = ui.ctx().fonts().layout(text, font, ui.palette().text_muted);
  ui.painter().add(TextShape{{x, row.center().y - g->size.y / 2}, g});
  ui.ctx().report({ui.id().with(text), Role::Label, std::string(text), {}, {}, {},
                   Rect::from_min_size({x, row.center().y - g->size.y / 2}, g->size)});
  return g->size.x;
}

std::optional<std::uint8_t> choice(Ui& ui, Rect row, float x, const std::vector<SegmentItem>& items,
                                   std::uint8_t current) {
  // A child region from x to the row's right edge, with the control centred vertically.
  Ui area = ui.child({x, row.top, row.right, row.bottom}, {Direction::LeftToRight, Align::Center},
                     ui.region().item_spacing());
  return segmented_control(area, items, current, 84);
}

}  // namespace

void footer_bar(Ui& ui, Language language, std::vector<UiAction>& actions) {
  Context& ctx = ui.ctx();
  const TextTable& t = text_table(language);
  const Rect row = ui.allocate_exact_size({ui.available_width(), 44}, Sense::Hover).rect;

  const float version_width = centred_text(ui, row, row.left + 2, "v2.0.2", {12.5f, FontFamily::Proportional});
  // The language label starts 24 points after the version text, which itself starts 2 points in.
  const float language_x = row.left + 2 + version_width + 24;
  centred_text(ui, row, language_x, t[Text::language], LABEL_FONT);
  const float language_control_x = language_x + label_column(ctx, Text::language) + 10;
  const std::vector<SegmentItem> languages = {{0, std::string(language_own_name(Language::English))},
                                              {1, std::string(language_own_name(Language::French))}};
  // Item values 0 and 1 are cast back to Language, so they must match the enum's English and
  // French values.
  const auto chosen_language = choice(ui, row, language_control_x, languages, static_cast<std::uint8_t>(language));

  // After the fixed control width and a 24-point gap.
  const float theme_x = language_control_x + CONTROL_WIDTH + 24;
  centred_text(ui, row, theme_x, t[Text::theme], LABEL_FONT);
  // Values in the toolkit's encoding of its looks: 1 light (Pearl), 0 dark (Graphite).
  const std::vector<SegmentItem> themes = {{static_cast<std::uint8_t>(Look::Light), std::string(t[Text::pearl])},
                                           {static_cast<std::uint8_t>(Look::Dark), std::string(t[Text::graphite])}};
  const auto current_look = static_cast<std::uint8_t>(ctx.dark_mode() ? Look::Dark : Look::Light);
  const auto chosen_look = choice(ui, row, theme_x + label_column(ctx, Text::theme) + 10, themes, current_look);

  // Laid out right to left with 8 between items, so Hide to tray sits at the right edge and Quit
  // to its left.
  Ui buttons = ui.child(row, {Direction::RightToLeft, Align::Center}, {8, ui.region().item_spacing().y});
  const bool hide = text_button(buttons, t[Text::hide_to_tray], ButtonStyle::Secondary, 0).clicked;
  const bool quit = text_button(buttons, t[Text::quit], ButtonStyle::Quiet, 0).clicked;

  // Actions are appended only after every widget is drawn, in a fixed order: language, theme,
  // hide, quit.
  if (chosen_language) actions.push_back(UiAction::SetLanguage{static_cast<Language>(*chosen_language)});
  if (chosen_look) actions.push_back(UiAction::SetTheme{static_cast<Look>(*chosen_look)});
  if (hide) actions.push_back(UiAction::HideToTray{});
  if (quit) actions.push_back(UiAction::Quit{});
}

}  // namespace lwk::ui
