/*
 * Builds the sentence shown under the countdown from the view model: a fixed text when the engine
 * is off, a sentence naming the active window and when it opens again when outside hours, or a
 * sentence about the last move's outcome otherwise. Day sets become words through
 * active_days_text, which the hours sentence reuses, and every piece comes from the chosen
 * language's text table and format templates. An error notice suppresses the line entirely.
 */
#include "ui/views/status_explanation.h"

#include <fmt/format.h>

#include "platform/calendar.h"
#include "ui/text_table.h"

namespace lwk::ui {
namespace {

// The engine's idle threshold: a user this recently active needs no move.
constexpr int IDLE_THRESHOLD_SECONDS = 20;

std::string clock_text(int minutes) {
  const int m = minutes % 1440;
  return fmt::format("{:02}:{:02}", m / 60, m % 60);
}

// Today and tomorrow get their own words; any other date puts the weekday name (Monday as index 0)
// into the on-day template.
std::string day_word(const std::chrono::year_month_day& date, const std::chrono::year_month_day& today,
                     Language language) {
  const TextTemplates& tpl = text_templates(language);
  if (date == today) return std::string(tpl.today);
  if (date == add_days(today, 1)) return std::string(tpl.tomorrow);
  const auto name = text_table(language)[day_text(Text::day_name_mon, weekday_monday0(date))];
  return fmt::format(fmt::runtime(tpl.on_day), name);
}

std::string hours_sentence(const MainViewModel& model, Language language) {
  const EngineStatus& s = model.engine_status;
  const TextTemplates& tpl = text_templates(language);
  // A missing schedule falls back to a default-constructed Schedule, so the window part still
  // formats.
  const Schedule schedule = s.schedule.value_or(Schedule{});
  const std::string window = fmt::format(fmt::runtime(tpl.hours_window), active_days_text(schedule.days, language),
                                         clock_text(schedule.start), clock_text(schedule.end));
  // Without a known next boundary only the window is named, with no resume day or time.
  if (!s.next_boundary) return fmt::format(fmt::runtime(tpl.outside_hours_no_day), window);
  const LocalDateTime& b = *s.next_boundary;
  // Seconds of the day become HH:MM; for example 30600 gives 08:30.
  const std::string time = fmt::format("{:02}:{:02}", b.second_of_day / 3600, b.second_of_day / 60 % 60);
  return fmt::format(fmt::runtime(tpl.outside_hours_resume), window, day_word(b.date, model.today, language), time);
}

std::string last_move_sentence(const MainViewModel& model, Language language) {
  const std::optional<LastMove>& last = model.engine_status.last_move;
  if (!last) return std::string(text_table(language)[Text::explain_no_move_yet]);
  const TextTemplates& tpl = text_templates(language);
  const std::string at = model.format_time(last->at);
  switch (last->outcome.kind) {
    case MoveOutcome::Kind::Moved: return fmt::format(fmt::runtime(tpl.moved_at), at);
    // The user-active template also receives the idle threshold, so the sentence can say how
    // recent the activity was.
    case MoveOutcome::Kind::UserActive: return fmt::format(fmt::runtime(tpl.user_active_at), at, IDLE_THRESHOLD_SECONDS);
    // Blocked leaves the switch and gets the refused sentence below.
    case MoveOutcome::Kind::Blocked: break;
  }
  return fmt::format(fmt::runtime(tpl.refused_at), at);
}

}  // namespace

std::string active_days_text(const std::array<bool, 7>& days, Language language) {
  const TextTable& t = text_table(language);
  // first starts at 7 and last at 0 so the loop's min and plain assignment leave the lowest and
  // highest set index.
  std::size_t n = 0, first = 7, last = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    if (!days[i]) continue;
    ++n;
    first = std::min(first, i);
    last = i;
  }
  // A contiguous run has as many set days as its span; for Monday to Friday n is 5 and the span
  // 0..4 is 5 long, giving a range.
  if (n == 0) return std::string(t[Text::no_day]);
  if (n == 7) return std::string(t[Text::every_day]);
  // The week does not wrap: Saturday, Sunday and Monday are no run.
  if (n >= 3 && last - first + 1 == n)
    return fmt::format(fmt::runtime(text_templates(language).day_range), t[day_text(Text::day_short_mon, first)],
                       t[day_text(Text::day_short_mon, last)]);
  // Otherwise each set day's short name is listed in week order, comma separated; two adjacent
  // days such as Monday and Tuesday are listed, not ranged.
  std::string out;
  for (std::size_t i = 0; i < 7; ++i) {
    if (!days[i]) continue;
    if (!out.empty()) out += ", ";
    out += t[day_text(Text::day_short_mon, i)];
  }
  return out;
}

std::optional<std::string> status_explanation(const MainViewModel& model, NoticeCode notice, Language language) {
  // Error notices get no explanation line, whatever the mode.
  if (is_error_notice(notice)) return std::nullopt;
  switch (model.engine_status.mode.kind) {
    case EngineMode::Kind::Off: return std::string(text_table(language)[Text::explain_off]);
    case EngineMode::Kind::OutsideHours: return hours_sentence(model, language);
    // Running and Paused both describe the last move.
    case EngineMode::Kind::Running:
    case EngineMode::Kind::Paused: break;
  }
  return last_move_sentence(model, language);
}

}  // namespace lwk::ui
