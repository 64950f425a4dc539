/*
 * Turns a Schedule of start and end minutes plus selected weekdays into local-time windows.
 * window_of lays out one day's window as start and end date-second pairs, crossing midnight when
 * the end is not after the start. schedule_inside checks the windows of today and yesterday. The
 * boundary functions list every window edge of the surrounding days, for the engine to sort and
 * filter.
 */
#include "engine/active_hours.h"

#include <optional>

#include "platform/calendar.h"

namespace lwk {

using namespace std::chrono;

namespace {

constexpr uint32_t kMinutesPerDay = 1440;
constexpr uint32_t kSecondsPerDay = 86'400;

struct Window {
  year_month_day start_date;
  uint32_t start_second;
  year_month_day end_date;
  uint32_t end_second;
};

// The window of day `day`, whether or not that day is selected.
std::optional<Window> window_of(const Schedule& schedule, year_month_day day) {
  // Minutes are reduced modulo a day, so a value of 1440 acts as midnight.
  const uint32_t start = schedule.start % kMinutesPerDay;
  const uint32_t end = schedule.end % kMinutesPerDay;
  // The length wraps across midnight: start 22:00 (1320) and end 06:00 (360) give (360 + 1440 −
  // 1320) % 1440 = 480 minutes. Equal start and end make a whole day rather than an empty window.
  uint32_t length = (end + kMinutesPerDay - start) % kMinutesPerDay;
  if (length == 0) length = kMinutesPerDay;
  const uint32_t start_second = start * 60;
  const uint32_t end_total = start_second + length * 60;
  // end_total stays below two days, so the end falls on day or the next day. For example, 79,200 s
  // + 28,800 s = 108,000 s gives the next day at second 21,600 (06:00).
  const auto end_date = add_days(day, end_total / kSecondsPerDay);
  if (!end_date) return std::nullopt;
  return Window{day, start_second, *end_date, end_total % kSecondsPerDay};
}

LocalDateTime at(year_month_day date, uint32_t second) { return LocalDateTime{date, second, 0}; }

}  // namespace

bool schedule_window_contains(const LocalDateTime& t, const Schedule& schedule, int64_t days_back) {
  const auto day = add_days(t.date, -days_back);
  // The weekday of the day the window opened decides, not t's own weekday. So the early hours of
  // Saturday count inside a window opened on a selected Friday.
  if (!day || !schedule.days[weekday_monday0(*day)]) return false;
  const auto window = window_of(schedule, *day);
  if (!window) return false;
  // Rebuilt with a zero third field, so only the date and the second take part in the comparison.
  const LocalDateTime whole{t.date, t.second_of_day, 0};
  return whole >= at(window->start_date, window->start_second) && whole < at(window->end_date, window->end_second);
}

bool schedule_inside(const LocalDateTime& t, const Schedule& schedule) {
  return schedule_window_contains(t, schedule, 0) || schedule_window_contains(t, schedule, 1);
}

std::vector<LocalDateTime> schedule_boundary_candidate(const Schedule& schedule, year_month_day base,
                                                       const LocalDateTime& now, int64_t day_offset) {
  std::vector<LocalDateTime> found;
  const auto day = add_days(base, day_offset);
  if (!day) return found;
  const auto window = window_of(schedule, *day);
  if (!window) return found;
  for (const LocalDateTime c : {at(window->start_date, window->start_second), at(window->end_date, window->end_second)}) {
    if (c > now) found.push_back(c);
  }
  return found;
}

std::vector<LocalDateTime> next_boundary_after(const Schedule& schedule, const LocalDateTime& now) {
  std::vector<LocalDateTime> all;
  // Offset −1 catches a window opened yesterday and still open. Offset 8 reaches past a full week,
  // so a schedule with one selected day still yields its next edge.
  for (int64_t j = -1; j <= 8; ++j) {
    for (const LocalDateTime& c : schedule_boundary_candidate(schedule, now.date, now, j)) all.push_back(c);
  }
  return all;
}

}  // namespace lwk
