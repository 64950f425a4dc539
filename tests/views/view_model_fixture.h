#pragma once
// A view model over a status that each test shapes, with clocks fixed so that texts and
// countdowns are the same on every run.

#include <chrono>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "ui/view_model.h"

namespace lwk::ui {

// Thursday 17 December 2026; wall-clock times are shown as their UTC time of day.
inline constexpr std::chrono::year_month_day TEST_TODAY{std::chrono::year{2026}, std::chrono::December,
                                                        std::chrono::day{17}};
inline constexpr WallTicks TEST_NOW_WALL{kUnixEpochTicks + 1'797'500'000LL * kTicksPerSecond};

inline std::string utc_hhmm(WallTicks wall) {
  const long long s = (wall.ticks / kTicksPerSecond) % 86400;
  return fmt::format("{:02}:{:02}", s / 3600, s / 60 % 60);
}

// Owns the status and the release the view model refers to.
struct ViewModelFixture {
  EngineStatus status;
  std::optional<UpdateNotice> release;
  std::optional<std::string> autostart_error;
  std::optional<float> available_height;
  std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
  bool autostart_on = false;
  bool changelog_shown = false;
  bool engine_stopped = false;
  Language language = Language::English;

  ViewModelFixture() {
    status.mode = EngineMode::running();
    status.keep_awake_granted = true;
  }

  MainViewModel model() const {
    return MainViewModel{
        .available_height = available_height,
        .now = now,
        .engine_status = status,
        .format_time = utc_hhmm,
        .now_wall = TEST_NOW_WALL,
        .autostart_error = autostart_error ? std::optional<std::string_view>(*autostart_error) : std::nullopt,
        .release = release ? &*release : nullptr,
        .today = TEST_TODAY,
        .autostart_on = autostart_on,
        .changelog_shown = changelog_shown,
        .can_open_accessibility_settings = false,
        .engine_stopped = engine_stopped,
        .language = language,
    };
  }
};

}  // namespace lwk::ui
