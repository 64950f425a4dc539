#pragma once
// Everything the views read in one frame. The frame driver builds the record afresh at
// the start of every frame from the App's state and the clocks; it refers into the App,
// so no view keeps it, or anything taken from it by reference, beyond the call.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_status.h"
#include "platform/clock.h"
#include "prefs/preferences.h"

namespace lwk {

// A newer version announced by the update check, as the App keeps it.
struct UpdateNotice {
  std::string version;  // trimmed, never empty
  std::optional<std::string> changelog;  // trimmed; only when it belongs to this version
  std::optional<std::string> page_url;  // only when the release page passed the link checks

  bool operator==(const UpdateNotice&) const = default;
};

struct MainViewModel {
  // Height of the window's monitor minus 90; absent when no monitor size is known.
  std::optional<float> available_height;
  std::chrono::steady_clock::time_point now;  // read once per frame
  const EngineStatus& engine_status;
  // Every clock time the views show goes through this (format_local_hhmm in the program).
  std::function<std::string(WallTicks)> format_time;
  WallTicks now_wall;  // the clock of the wall-clock times in engine_status
  std::optional<std::string_view> autostart_error;
  const UpdateNotice* release = nullptr;  // null when no newer version is known
  std::chrono::year_month_day today;
  bool autostart_on = false;
  bool changelog_shown = false;
  bool can_open_accessibility_settings = false;  // no such settings page on this platform
  bool engine_stopped = false;  // stopped for good: no restart will follow
  Language language = Language::English;
};

}  // namespace lwk
