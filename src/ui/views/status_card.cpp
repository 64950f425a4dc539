/*
 * Draws the status card: a display showing either a countdown with progress or a status word, an
 * optional explanation line, and a row of command buttons chosen by the engine mode. Heights are
 * worked out before painting. The explanation is sized by its tallest language, and when stretched
 * the display grows so that the card reaches the bottom main_panel asks for. The button row keeps
 * its labels across frames in the context's data store and drops clicks for CLICK_GUARD_SECONDS
 * after they change. The card is returned open for the caller to close.
 */
#include "ui/views/status_card.h"

#include <cmath>
#include <limits>

#include "ui/text_widgets.h"
#include "ui/views/countdown.h"
#include "ui/views/countdown_progress.h"
#include "ui/views/status_explanation.h"

namespace lwk::ui {
namespace {

using namespace std::chrono_literals;

constexpr double CLICK_GUARD_SECONDS = 0.4;
const FontId EXPLANATION_FONT{13.5f, FontFamily::Proportional};

struct DisplaySize {
  float digit;
  float gap;
  float top_pad;
  float slack;
};
// COMPACT is used while an update card is shown above; FULL is used while none is, or when a
// stretched display grows tall enough for it.
constexpr DisplaySize FULL{76, 9, 12, 24};
constexpr DisplaySize COMPACT{68, 3, 5, 10};

float display_height(Context& ctx, const DisplaySize& size) {
  return countdown_block_height(size.gap, size.digit, ctx) + size.slack;
}

void paint_display(const Painter& painter, const Palette& p, Rect R) {
  const auto r14 = CornerRadius::same(14);
  std::vector<Shape> shapes;
  shapes.push_back(rect_shape(painter, R, r14, lighten(darken(p.well, p.well_darken), p.screen_lighten),
                              lighten(lighten(p.well, p.well_lighten), p.screen_lighten)));
  // The shadow fades with the square of the distance over 11 points: full at the edge, 0.25 at 5.5
  // and 0 at 11.
  shapes.push_back(inner_shadow_rings(painter, R, 14, 11.0f / 6, [&](float d, float) {
    return scale(p.screen_shadow, std::min(1.0f, std::pow(1 - d / 11, 2.0f)));
  }));
  for (Mesh& m : inset_shapes(painter, p, R, r14, SCREEN_INSET, 1)) shapes.push_back(std::move(m));
  const std::uint8_t sheen = p.dark ? 25 : 84;
  shapes.push_back(bottom_sheen(painter, R, r14, {sheen, sheen, sheen, sheen}));
  painter.extend(shapes);
}

// Every character in a cell: digits as wide as the widest digit, so the text keeps its
// width while the seconds change.
void countdown_digits(Ui& ui, const std::string& text, float digit_size, Color color) {
  Context& ctx = ui.ctx();
  const Palette& p = ui.palette();
  const FontId font{digit_size, FontFamily::Display};
  float cell = 0;
  // The cell is the widest of the ten digit glyphs in this font, measured on every call.
  for (char d = '0'; d <= '9'; ++d) cell = std::max(cell, ctx.fonts().layout(std::string(1, d), font, {})->size.x);
  std::vector<std::pair<std::shared_ptr<Galley>, float>> glyphs;
  float total = 0;
  for (char c : text) {
    auto g = ctx.fonts().layout(std::string(1, c), font, color);
    // Colons keep their own width plus 2 and every other character gets a full cell, so "12:05" is
    // four cells and one colon.
    const float w = c == ':' ? g->size.x + 2 : cell;
    glyphs.emplace_back(std::move(g), w);
    total += w;
  }
  const auto [ink_top, ink_bottom] = digit_ink_extent(ctx, font);
  // The row is as tall as the digits' ink, and y = top - ink_top puts the top of the ink on the
  // row's top.
  const Response row = ui.allocate_exact_size({total, std::ceil(ink_bottom - ink_top)}, Sense::Hover);
  ctx.report({row.id, Role::Label, text, {}, {}, {}, row.rect});

  std::vector<Shape> shapes;
  float x = row.rect.left;
  const float y = row.rect.top - ink_top;
  for (const auto& [g, w] : glyphs) {
    const Vec2 pos{x + (w - g->size.x) / 2, y};
    if (p.dark) {
      // On a dark palette the emboss is three copies offset 2 points left, right and down; on a
      // light one it is a single lighter copy one physical pixel lower.
      for (Vec2 d : {Vec2{-2, 0}, Vec2{2, 0}, Vec2{0, 2}}) shapes.push_back(TextShape{pos + d, g, p.digit_emboss});
    } else {
      shapes.push_back(TextShape{pos + Vec2{0, 1 / ctx.pixels_per_point()}, g,
                                 scale(lighten(p.surface, p.raise_lighten), 0.6f)});
    }
    shapes.push_back(TextShape{pos, g});
    x += w;
  }
  ui.painter().extend(shapes);
}

void status_word(Ui& ui, std::string_view word, float digit_size) {
  Context& ctx = ui.ctx();
  auto galley = ctx.fonts().layout(word, {40, FontFamily::Display}, ui.palette().text_muted);
  const auto [ink_top, ink_bottom] = digit_ink_extent(ctx, {digit_size, FontFamily::Display});
  // The word's row takes the digits' ink height, so the display keeps its layout whether it shows
  // digits or a word.
  const Response row = ui.allocate_exact_size({ui.available_width(), std::ceil(ink_bottom - ink_top)}, Sense::Hover);
  ui.painter().add(TextShape{{row.rect.left, row.rect.center().y - 0.5f * galley->size.y}, galley});
  ctx.report({row.id, Role::Label, std::string(word), {}, {}, {}, row.rect});
}

}  // namespace

std::vector<StatusButton> status_buttons(EngineMode::Kind mode) {
  using B = ButtonStyle;
  const UiAction move_now = UiAction::Engine{EngineCommand::MoveNow{}};
  // Off and Paused offer Resume first; Running offers Move now and pauses of 1800, 3600 and 7200
  // seconds; OutsideHours, like any other value, gets Move now alone. Every case returns at least
  // one button.
  switch (mode) {
    case EngineMode::Kind::Off:
    case EngineMode::Kind::Paused:
      return {{Text::resume, B::Primary, UiAction::Engine{EngineCommand::Resume{}}},
              {Text::move_now, B::Secondary, move_now}};
    case EngineMode::Kind::Running:
      return {{Text::move_now, B::Primary, move_now},
              {Text::pause_30_min, B::Secondary, UiAction::Engine{EngineCommand::PauseFor{1800s}}},
              {Text::pause_1_h, B::Secondary, UiAction::Engine{EngineCommand::PauseFor{3600s}}},
              {Text::pause_2_h, B::Secondary, UiAction::Engine{EngineCommand::PauseFor{7200s}}}};
    case EngineMode::Kind::OutsideHours: break;
  }
  return {{Text::move_now, B::Primary, move_now}};
}

ButtonRowMemory remember_button_row(const ButtonRowMemory* stored, std::vector<std::string> labels, double now) {
  double first_seen = -std::numeric_limits<double>::infinity();
  // With nothing stored, first_seen is minus infinity, so the row accepts clicks at once; the same
  // labels keep the old time, and different labels restart the guard at now.
  if (stored) first_seen = stored->labels == labels ? stored->first_seen : now;
  return {std::move(labels), first_seen};
}

bool button_row_accepts_clicks(const ButtonRowMemory& memory, double now) {
  return now - memory.first_seen >= CLICK_GUARD_SECONDS;
}

CardFrame status_card(Ui& region, const MainViewModel& model, NoticeCode notice, std::vector<UiAction>& actions,
                      std::optional<std::chrono::nanoseconds>& repaint_delay, bool stretch, float target_bottom) {
  Context& ctx = region.ctx();
  const Palette& p = region.palette();
  const TextTable& t = text_table(model.language);
  CardFrame card = card_begin(region, 20, p.surface);
  Ui& ui = card.content;
  ui.set_item_spacing({ui.region().item_spacing().x, 6});

  const std::optional<CountdownSource> source = countdown_source(model, notice);
  // The display's starting height; it may grow below when stretched.
  float H = display_height(ctx, model.release ? COMPACT : FULL);

  const std::optional<std::string> explanation = status_explanation(model, notice, model.language);
  std::vector<std::string> alternatives;
  std::optional<float> E;
  if (explanation) {
    for (Language l : {Language::English, Language::French})
      alternatives.push_back(status_explanation(model, notice, l).value_or(""));
    float e = wrapped_height(ctx, EXPLANATION_FONT, ui.available_width(), *explanation, 0);
    for (const auto& alt : alternatives) e = wrapped_height(ctx, EXPLANATION_FONT, ui.available_width(), alt, e);
    E = e;
  }
  if (stretch && notice != NOTICE_ENGINE_STOPPED) {
    // 52: the space above the button row and the row; 19: what card_end keeps below.
    const float natural = ui.available_rect().top + H + 6 + (E ? *E + 6 : 0) + 52 + 19;
    H += std::max(0.0f, target_bottom - natural);
  }

  const Rect R = ui.allocate_space({ui.available_width(), H});
  paint_display(ui.painter(), p, R);
  // The FULL metrics apply only once R is as tall as a FULL display; the 0.01 absorbs rounding.
  const bool full = R.height() + 0.01f >= display_height(ctx, FULL);
  const DisplaySize& size = full ? FULL : COMPACT;
  const float h2 = countdown_block_height(size.gap, size.digit, ctx);
  // The block sits a third of the spare height down, and at least top_pad: R 200 high with a 140
  // block gives y0 = top + 20.
  const float y0 = R.top + std::max((R.height() - h2) / 3, size.top_pad);
  Ui display = ui.child({R.left + 18, y0, R.right - 16, y0 + h2}, {}, {ui.region().item_spacing().x, size.gap});

  const std::string_view title = t[source ? source->title : Text::next_move];
  card.label = title;
  text_chip(display, title);
  ProgressMarks marks;
  if (source) {
    countdown_digits(display, countdown_text(source->left), size.digit, source->paused ? p.paused_text : p.text_primary);
    marks = progress_marks(source->left, source->full);
  } else {
    const Text word = notice == NOTICE_ENGINE_STOPPED                    ? Text::status_stopped
                      : model.engine_status.mode.kind == EngineMode::Kind::Off ? Text::status_switched_off
                                                                                : Text::status_outside_hours;
    status_word(display, t[word], size.digit);
  }
  std::optional<double> value;
  // The percent passed to the progress bar is clamped at 100: a fraction of 0.456 gives 46.
  if (source) value = std::round(std::min(1.0f, marks.fraction) * 100.0);
  const float W = countdown_progress(display, marks.fraction, marks.ticks, title, value);
  if (source) repaint_delay = countdown_repaint_delay(source->left, source->full, W);

  if (explanation) stable_label(ui, *explanation, alternatives, EXPLANATION_FONT, p.text_muted);

  // A stopped engine gets no button row.
  if (notice == NOTICE_ENGINE_STOPPED) return card;
  ui.add_space(8);
  const std::vector<StatusButton> buttons = status_buttons(model.engine_status.mode.kind);
  std::vector<std::string> labels;
  std::vector<float> widths;
  float sum = 0;
  for (const StatusButton& b : buttons) {
    labels.emplace_back(t[b.label]);
    widths.push_back(std::ceil(std::max(ctx.fonts().layout(labels.back(), {14, FontFamily::Strong}, {})->size.x + 32, 58.0f)));
    sum += widths.back();
  }
  // The first button takes the width left over after the 8-point gaps: with 400 available and
  // widths of 120 and 80, it becomes 120 + 192 = 312.
  widths[0] += std::max(0.0f, ui.available_width() - sum - 8 * static_cast<float>(buttons.size() - 1));

  // Keyed by the column, so that an update card appearing above does not reset the guard.
  const Id memory_key = region.id().with("status-card-buttons");
  ButtonRowMemory memory = remember_button_row(ctx.data<ButtonRowMemory>(memory_key), labels, ctx.time());
  // Checked before the memory is stored, against the time these labels were first seen; the
  // buttons still draw and respond, but their actions are dropped until the guard passes.
  const bool accepts = button_row_accepts_clicks(memory, ctx.time());
  ctx.insert_data(memory_key, std::move(memory));
  ui.row(44, {Direction::LeftToRight, Align::Center}, {8, 0}, [&](Ui& row) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (text_button(row, labels[i], buttons[i].style, widths[i]).clicked && accepts)
        actions.push_back(buttons[i].action);
  });
  return card;
}

}  // namespace lwk::ui
