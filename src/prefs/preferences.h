/*
 * Defaults are an active state, a three-minute interval and every optional field absent; the
 * defaulted equality lets the store skip a new revision when a change leaves every field as it
 * was.
 */
#pragma once
// The user's persisted settings, as one plain value.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/schedule.h"

namespace lwk {

enum class Language : uint8_t { English = 0, French = 1 };
enum class Theme : uint8_t { Pearl = 0, Graphite = 1 };

struct Preferences {
  bool is_active = true;
  uint8_t each_minutes_moving = 3;
  std::optional<std::string> last_notified_update_version;
  std::optional<Schedule> schedule;
  std::optional<Language> language;
  std::optional<Theme> theme;

  bool operator==(const Preferences&) const = default;
};

}  // namespace lwk
