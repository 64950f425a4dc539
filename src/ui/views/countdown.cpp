/*
 * Turns the frame's model into the countdown's source and text, its progress fraction with tick
 * positions, and the delay before the next repaint. Each function depends only on its arguments.
 */
#include "ui/views/countdown.h"

#include <fmt/format.h>

namespace lwk::ui {

using std::chrono::nanoseconds;

std::optional<CountdownSource> countdown_source(const MainViewModel& model, NoticeCode notice) {
  if (notice == NOTICE_ENGINE_STOPPED) return std::nullopt;
  const EngineStatus& s = model.engine_status;
  switch (s.mode.kind) {
    case EngineMode::Kind::Running: {
      nanoseconds left{0};
      // Zero when no move is scheduled or its time has already passed, which keeps left
      // non-negative.
      if (s.next_move && *s.next_move > model.now) left = *s.next_move - model.now;
      return CountdownSource{Text::next_move_in, left, s.next_move_wait.value_or(nanoseconds{0}), false};
    }
    case EngineMode::Kind::Paused: {
      // Wall ticks left until the pause ends, floored at zero; each tick is converted as 100 ns.
      const std::int64_t ticks = std::max<std::int64_t>(0, s.mode.until.ticks - model.now_wall.ticks);
      return CountdownSource{Text::paused_resume_in, nanoseconds{ticks * 100}, s.pause_length.value_or(nanoseconds{0}),
                             true};
    }
    case EngineMode::Kind::Off:
    case EngineMode::Kind::OutsideHours: break;
  }
  return std::nullopt;
}

std::string countdown_text(nanoseconds left) {
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(left);
  // Any fraction of a second rounds up: 4.2 s gives 5, shown as "0:05"; 3600 s switches to
  // "1:00:00".
  const std::int64_t s = whole.count() + (left - whole > nanoseconds{0} ? 1 : 0);
  if (s < 3600) return fmt::format("{}:{:02}", s / 60, s % 60);
  return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

ProgressMarks progress_marks(nanoseconds left, nanoseconds full) {
  ProgressMarks marks;
  const double length = static_cast<double>(full.count()) / 1e9;
  if (length <= 0) return marks;
  // For a 240 s wait the step is 60, giving ticks at 0.25, 0.5 and 0.75. The tolerance drops a
  // tick that falls on the very end, and at most 32 ticks are made.
  const double step = length <= 300 ? 60 : length <= 3600 ? 600 : 900;
  for (int k = 1; k * step < length - 0.000001 && marks.ticks.size() < 32; ++k)
    marks.ticks.push_back(static_cast<float>(k * step / length));
  marks.fraction = static_cast<float>(std::min(1.0, static_cast<double>(left.count()) / 1e9 / length));
  return marks;
}

nanoseconds countdown_repaint_delay(nanoseconds left, nanoseconds full, float track_width) {
  const nanoseconds sub_second = left % std::chrono::seconds{1};
  // Wakes when the shown second changes: with 4.3 s left that is after 0.3 s.
  nanoseconds d = sub_second != nanoseconds{0} ? sub_second : std::chrono::seconds{1};
  if (track_width >= 1 && full > nanoseconds{0}) {
    // The time for the fill to move one point, at least 0.1 s: 600 s over 300 points gives 2 s.
    const double per_point = std::max(static_cast<double>(full.count()) / 1e9 / track_width, 0.1);
    d = std::min(d, nanoseconds{static_cast<std::int64_t>(per_point * 1e9)});
  }
  return d;
}

}  // namespace lwk::ui
