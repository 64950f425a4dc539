#pragma once
// The meaning of a Schedule in local time: whether a moment lies inside the active
// hours, and where the windows of the coming days begin and end. Windows are judged
// in whole seconds; a window contains its start and not its end.

#include <cstdint>
#include <vector>

#include "engine/schedule.h"
#include "platform/clock.h"

namespace lwk {

// Whether t lies inside the window that opened `days_back` days before t's date
// (0: today's, 1: yesterday's). False for an unselected day or a date out of range.
bool schedule_window_contains(const LocalDateTime& t, const Schedule& schedule, int64_t days_back);

// Inside today's or yesterday's window; windows last at most a day, so no older one counts.
bool schedule_inside(const LocalDateTime& t, const Schedule& schedule);

// The start and the end of the window of day base + day_offset (selected or not),
// each only when strictly after now, start first.
std::vector<LocalDateTime> schedule_boundary_candidate(const Schedule& schedule, std::chrono::year_month_day base,
                                                       const LocalDateTime& now, int64_t day_offset);

// The candidates of the day offsets −1 … 8 from now's date, in that order (not sorted).
std::vector<LocalDateTime> next_boundary_after(const Schedule& schedule, const LocalDateTime& now);

}  // namespace lwk
