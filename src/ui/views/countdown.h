#pragma once
// The arithmetic of the status card's countdown: what it counts down to, its text, the
// progress fraction with its ticks, and when the next repaint is due. No drawing.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ui/text_table.h"
#include "ui/view_model.h"
#include "ui/views/notice.h"

namespace lwk::ui {

struct CountdownSource {
  Text title;
  std::chrono::nanoseconds left{};  // never negative
  std::chrono::nanoseconds full{};  // the whole wait or pause; 0 when unknown
  bool paused = false;
};

// The next move while running, the end of the pause while paused; nothing otherwise or
// when the engine is stopped for good.
std::optional<CountdownSource> countdown_source(const MainViewModel& model, NoticeCode notice);

// The time left rounded up to whole seconds: "4:07", "59:59", "1:00:00".
std::string countdown_text(std::chrono::nanoseconds left);

struct ProgressMarks {
  float fraction = 0;
  std::vector<float> ticks;  // every minute up to 5 min, every 10 up to an hour, else every 15
};
ProgressMarks progress_marks(std::chrono::nanoseconds left, std::chrono::nanoseconds full);

// Until the shown seconds change, or sooner when the fill moves by a point (never below 0.1 s).
std::chrono::nanoseconds countdown_repaint_delay(std::chrono::nanoseconds left, std::chrono::nanoseconds full,
                                                 float track_width);

}  // namespace lwk::ui
