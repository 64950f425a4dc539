/*
 * Builds the settings card from the engine's last reported state and records each user change as a
 * UiAction instead of changing a setting. Every setting goes through setting_row, which sizes the
 * row by the tallest of all the captions it may show, so rows keep their height when the value or
 * the language changes. The schedule toggle, day chips and time steppers share one `pending` copy
 * of the schedule, which each of them overwrites on click. settings_card sends at most one
 * SetSchedule per frame from it. Half-hour steps and times of day go through wrap_minutes, so they
 * stay within one day.
 */
#include "ui/views/settings_card.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

#include "ui/text_widgets.h"
#include "ui/widgets.h"

namespace lwk::ui {
namespace {

const FontId TITLE_FONT{15, FontFamily::Strong};
const FontId CAPTION_FONT{13, FontFamily::Proportional};

// Under an hour, only minutes and seconds are shown: 99 gives 1 and 39; 3725 gives 1, 2 and 5 as
// hours, minutes and seconds.
std::string duration_text(Language language, std::int64_t seconds) {
  const TextTemplates& tpl = text_templates(language);
  if (seconds < 3600) return fmt::format(fmt::runtime(tpl.minutes_seconds), seconds / 60, seconds % 60);
  return fmt::format(fmt::runtime(tpl.hours_minutes_seconds), seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// Brings any minute count into 0..1439, negatives included: -30 gives 1410 and 1500 gives 60.
int wrap_minutes(int minutes) { return ((minutes % 1440) + 1440) % 1440; }

std::string time_of_day(Language language, int minutes) {
  const int m = wrap_minutes(minutes);
  return fmt::format(fmt::runtime(text_templates(language).time_of_day), m / 60, m % 60);
}

// Title and caption on the left, the control at the right edge; the row is as high as
// the tallest of the caption's variants, so it never jumps when the caption changes.
void setting_row(Ui& ui, std::string_view title, std::string_view caption, std::span<const std::string> variants,
                 float control_room, const std::function<void(Ui&)>& control) {
  Context& ctx = ui.ctx();
  const Palette& p = ui.palette();
  // The caption wraps in the width left after `control_room` is kept for the control at the right.
  const float wrap = ui.available_width() - control_room;
  auto title_galley = ctx.fonts().layout(title, TITLE_FONT, p.text_primary);
  auto caption_galley = ctx.fonts().layout(caption, CAPTION_FONT, p.text_muted, wrap);
  float caption_height = caption_galley->size.y;
  // caption_height is threaded through wrapped_height once per variant, so the row's height covers
  // every variant and not just the caption shown now.
  for (const std::string& v : variants) caption_height = wrapped_height(ctx, CAPTION_FONT, wrap, v, caption_height);
  // Rows are never shorter than 44.
  const float height = std::max(title_galley->size.y + 2 + caption_height, 44.0f);
  const Response row = ui.allocate_exact_size({ui.available_width(), height}, Sense::Hover);

  // The title and caption shown now are centred as a group in the row, which can be taller than
  // they need when a longer variant set the height.
  const float y0 = row.rect.center().y - (title_galley->size.y + 2 + caption_galley->size.y) / 2;
  ui.painter().extend({TextShape{{row.rect.left, y0}, title_galley},
                       TextShape{{row.rect.left, y0 + title_galley->size.y + 2}, caption_galley}});
  ctx.report({row.id, Role::Label, std::string(title), std::string(caption), {}, {}, row.rect});
  // A right-to-left region over the whole row puts the control against the right edge, centred
  // vertically.
  Ui right = ui.child(row.rect, {Direction::RightToLeft, Align::Center}, {8, ui.region().item_spacing().y});
  control(right);
}

void divider(Ui& ui) {
  const Rect r = ui.allocate_space({ui.available_width(), 1});
  ui.painter().add(RectShape{r, {}, ui.palette().line});
}

std::vector<std::string> both_languages(Text slot) {
  return {std::string(text_table(Language::English)[slot]), std::string(text_table(Language::French)[slot])};
}

void autostart_check_box(Ui& ui, const MainViewModel& model, std::vector<UiAction>& actions) {
  const Palette& p = ui.palette();
  const std::string_view label = text_table(model.language)[Text::start_with_system];
  auto galley = ui.ctx().fonts().layout(label, {14, FontFamily::Proportional}, p.text_primary);
  // 30 points of width before the label: the 20-point box and a 10-point gap.
  const Response r = ui.allocate_exact_size({galley->size.x + 30, std::max(galley->size.y, 20.0f)}, Sense::Click);
  ui.ctx().report({r.id, Role::CheckBox, std::string(label), {}, model.autostart_on, {}, r.rect});
  const HoverPress hp = hover_factor(ui, r);
  const Painter painter = ui.painter();
  const Rect box = Rect::from_min_size({r.rect.left, r.rect.center().y - 10}, {20, 20});
  if (model.autostart_on) {
    const Rect body = segment_fill(painter, p, box, CornerRadius::same(6), hp.hover, hp.press);
    const Vec2 o = body.min();
    // The check mark's points are offsets inside the 20-by-20 box body, drawn in white over the
    // fill.
    painter.add(PathShape{{o + Vec2{5, 10.4f}, o + Vec2{8.6f, 14}, o + Vec2{15.2f, 6.4f}}, false, {},
                          {2.2f, {255, 255, 255, 255}}});
  } else if (hp.hover > 0 || hp.press > 0) {
    raised_face(painter, p, box, 6, hp.hover, hp.press);
  } else {
    // Unchecked and idle, the box is a sunken well with an outline.
    sunken_surface(painter, p, box, CornerRadius::same(6), darken(p.well, p.well_darken),
                   lighten(p.well, p.well_lighten), TOGGLE_INSET);
    outline_inside(painter, box, 6, p.control_outline);
  }
  painter.add(TextShape{{box.left + 30, r.rect.center().y - galley->size.y / 2}, galley});
  if (r.has_focus) paint_focus_ring(painter, p, box, 6);
  if (r.hovered) ui.ctx().set_cursor(CursorIcon::PointingHand);
  // Only the request is sent; the box keeps its state until the model reports the new autostart
  // value.
  if (r.clicked) actions.push_back(UiAction::SetAutostart{!model.autostart_on});
}

void autostart_error_line(Ui& ui, Language language, std::string_view error) {
  const Palette& p = ui.palette();
  // The slot is reserved before the label, so the background, whose size is known only after the
  // label is laid out, is drawn beneath the text.
  const ShapeSlot slot = ui.painter().reserve_slot();
  const std::vector<std::string> alternatives = {autostart_error_text(Language::English, error),
                                                 autostart_error_text(Language::French, error)};
  const Response r = stable_label(ui, autostart_error_text(language, error), alternatives,
                                  {12.5f, FontFamily::Proportional}, p.error_text);
  // The box spans the whole content width, whatever the length of the text.
  const Rect box{r.rect.left - 6, r.rect.top - 3, ui.region().max_rect().right + 6, r.rect.bottom + 3};
  ui.painter().fill_slot(slot, {RectShape{box, CornerRadius::same(6), p.error_fill}});
}

}  // namespace

std::string random_wait_text(Language language, std::uint8_t minutes) {
  const auto lo_ns = std::llround(minutes * 60 * 0.55 * 1e9);
  // The lower bound is 55 % of the interval in nanoseconds, rounded to the nearest nanosecond and
  // then rounded up to whole seconds, so floating-point error finer than a nanosecond cannot add a
  // second: 3 minutes gives 99 s and 1 minute gives 33 s.
  const std::int64_t lo = lo_ns / 1'000'000'000 + (lo_ns % 1'000'000'000 != 0 ? 1 : 0);
  return fmt::format(fmt::runtime(text_templates(language).random_wait), duration_text(language, lo),
                     duration_text(language, std::int64_t{minutes} * 60));
}

std::vector<std::string> interval_choice_labels() {
  std::vector<std::string> out;
  // Eight labels: English for 1 to 4 minutes, then French for 1 to 4.
  for (Language l : {Language::English, Language::French})
    for (std::uint8_t m = 1; m <= 4; ++m) out.push_back(random_wait_text(l, m));
  return out;
}

std::string autostart_error_text(Language language, std::string_view error) {
  const TextTemplates& tpl = text_templates(language);
  // The "volatile-place" code has its own text; any other code is shown raw inside the generic
  // template.
  if (error == "volatile-place") return std::string(tpl.volatile_place);
  return fmt::format(fmt::runtime(tpl.autostart_error), error);
}

Schedule step_start(const Schedule& current, int step) {
  Schedule s = current;
  // The stored start is wrapped before the step as well as after: a start of 15 (00:15) stepped by
  // -1 gives -15, then 1425 (23:45).
  s.start = static_cast<std::uint16_t>(wrap_minutes(wrap_minutes(current.start) + 30 * step));
  return s;
}

Schedule step_end(const Schedule& current, int step) {
  Schedule s = current;
  s.end = static_cast<std::uint16_t>(wrap_minutes(wrap_minutes(current.end) + 30 * step));
  return s;
}

void days_row(Ui& ui, const TextTable& t, const Schedule& current, std::optional<Schedule>& pending) {
  ui.row(34, {Direction::LeftToRight, Align::Center}, {6, 0}, [&](Ui& row) {
    const Palette& p = row.palette();
    const Painter painter = row.painter();
    for (std::size_t i = 0; i < 7; ++i) {
      const bool on = current.days[i];
      const Response r = row.allocate_exact_size({36, 34}, Sense::Click);
      // The chip reports the full day name while it shows only the letter; both are read at offset
      // i from the Monday slots.
      row.ctx().report({r.id, Role::CheckBox, std::string(t[day_text(Text::day_name_mon, i)]), {}, on, {}, r.rect});
      const HoverPress hp = hover_factor(row, r);
      Rect body = r.rect;
      if (on) {
        body = segment_fill(painter, p, r.rect, CornerRadius::same(8), hp.hover, hp.press);
      } else if (hp.hovered || hp.press > 0 || p.dark) {
        body = raised_face(painter, p, r.rect, 8, hp.hover, hp.press);
      } else {
        sunken_surface(painter, p, r.rect, CornerRadius::same(8), PEARL.track_top, PEARL.track_bottom, TOGGLE_INSET);
        outline_inside(painter, r.rect, 8, p.control_outline);
      }
      auto letter = row.ctx().fonts().layout(t[day_text(Text::day_letter_mon, i)], {13.5f, FontFamily::Strong},
                                             on ? p.on_selected : p.text_secondary);
      // The letter is centred on `body`, the face the painter returned, which can differ from the
      // allocated rect.
      const Vec2 c = body.center();
      painter.add(TextShape{{c.x - letter->size.x / 2, c.y - letter->size.y / 2}, letter});
      if (r.has_focus) paint_focus_ring(painter, p, r.rect, 8);
      if (r.hovered) row.ctx().set_cursor(CursorIcon::PointingHand);
      if (r.clicked) {
        Schedule s = current;
        s.days[i] = !s.days[i];
        // This overwrites any earlier change from the same frame, since every schedule control
        // shares `pending`.
        pending = s;
      }
    }
  });
}

void times_row(Ui& ui, const std::array<std::string_view, 6>& labels, const Schedule& current,
               std::optional<Schedule>& pending) {
  const Language language = Language::English;  // the time of day reads the same in both
  ui.row(40, {Direction::LeftToRight, Align::Center}, {10, 0}, [&](Ui& row) {
    // Returns the step chosen in this pair, or nothing when neither button was clicked.
    const auto stepper = [&](std::uint16_t minutes, std::string_view minus, std::string_view plus) {
      std::optional<int> step;
      // Each pair in a region of its own, so that the two pairs' buttons get distinct ids.
      row.scope({Direction::LeftToRight, Align::Center},
                [&](Ui& s) { step = stepper_pair(s, time_of_day(language, minutes), minus, plus); });
      return step;
    };
    secondary_label(row, labels[0]);
    // labels[2] and labels[3] are the start's minus and plus; labels[4] and labels[5] are the
    // end's.
    if (auto d = stepper(current.start, labels[2], labels[3])) pending = step_start(current, *d);
    secondary_label(row, labels[1]);
    if (auto d = stepper(current.end, labels[4], labels[5])) pending = step_end(current, *d);
  });
}

CardFrame settings_card(Ui& region, const MainViewModel& model, std::vector<UiAction>& actions) {
  const TextTable& t = text_table(model.language);
  const Palette& p = region.palette();
  const EngineStatus& status = model.engine_status;
  CardFrame card = card_begin(region, 20, p.surface);
  card.label = t[Text::settings];
  Ui& ui = card.content;
  ui.set_item_spacing({ui.region().item_spacing().x, 12});
  wrapped_label(ui, t[Text::settings], {18, FontFamily::Display}, p.text_primary);

  const bool off = status.mode.kind == EngineMode::Kind::Off;
  setting_row(ui, t[Text::active], t[Text::active_caption], both_languages(Text::active_caption), 60, [&](Ui& c) {
    // SetActive carries `off`: while the engine is off the click asks to switch it on, and while
    // it is on it asks to switch it off.
    if (toggle_switch(c, !off, t[Text::active]).clicked) actions.push_back(UiAction::Engine{EngineCommand::SetActive{off}});
  });
  divider(ui);

  setting_row(ui, t[Text::move_every], random_wait_text(model.language, status.interval_minutes),
              interval_choice_labels(), 216, [&](Ui& c) {
                wrapped_label(c, t[Text::minutes_unit], {13.5f, FontFamily::Proportional}, p.text_muted);
                std::vector<SegmentItem> items;
                for (std::uint8_t m = 1; m <= 4; ++m)
                  items.push_back({m, std::string(text_templates(model.language).move_every_labels[m - 1])});
                const auto v = segmented_control(c, items, status.interval_minutes, 40);
                // Clicking the segment that is already selected sends nothing.
                if (v && *v != status.interval_minutes)
                  actions.push_back(UiAction::Engine{EngineCommand::SetIntervalMinutes{*v}});
              });
  divider(ui);

  // With no stored schedule, the card shows and edits DEFAULT_ACTIVE_HOURS, so a change sends a
  // full schedule built from it.
  const Schedule current = status.schedule.value_or(DEFAULT_ACTIVE_HOURS);
  std::optional<Schedule> pending;
  // The caption can be the on text or the off text in either language, so all four size the row.
  std::vector<std::string> hours_variants = both_languages(Text::active_hours_caption);
  for (auto& s : both_languages(Text::active_hours_off_caption)) hours_variants.push_back(std::move(s));
  setting_row(ui, t[Text::active_hours], t[current.enabled ? Text::active_hours_caption : Text::active_hours_off_caption],
              hours_variants, 60, [&](Ui& c) {
                if (toggle_switch(c, current.enabled, t[Text::active_hours]).clicked) {
                  Schedule s = current;
                  s.enabled = !s.enabled;
                  pending = s;
                }
              });
  // Days and times are shown only while the schedule is enabled.
  if (current.enabled) {
    days_row(ui, t, current, pending);
    times_row(ui, {t[Text::from], t[Text::to], t[Text::start_earlier], t[Text::start_later], t[Text::end_earlier],
                   t[Text::end_later]},
              current, pending);
  }
  if (pending) actions.push_back(UiAction::Engine{EngineCommand::SetSchedule{pending}});
  divider(ui);

  ui.add_space(2);
  autostart_check_box(ui, model, actions);
  if (model.autostart_error) {
    // The gap above the error line shrinks to 6.
    ui.set_item_spacing({ui.region().item_spacing().x, 6});
    autostart_error_line(ui, model.language, *model.autostart_error);
  }
  return card;
}

}  // namespace lwk::ui
