#pragma once
// Every word that the window and the tray show, in English and in French. Nothing is
// translated at run time: a language change only switches which table the next frame
// reads. Texts are static UTF-8 views, valid for the whole run.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "prefs/preferences.h"

namespace lwk {

inline constexpr std::size_t kTextSlots = 94;

// Slot numbers. Some slots hold the same words as another one; each view reads the
// slot of its own use, so a later change of one wording stays local.
enum class Text : std::uint8_t {
  header_subtitle,  // 0
  website_label,  // 1
  by,  // 2
  pill_running,  // 3
  pill_off,  // 4
  pill_outside_hours,  // 5
  pill_blocked,  // 6
  pill_stopped,  // 7
  next_move_in,  // 8
  paused_resume_in,  // 9
  next_move,  // 10
  status_stopped,  // 11
  status_switched_off,  // 12
  status_outside_hours,  // 13
  explain_off,  // 14
  explain_no_move_yet,  // 15
  move_now,  // 16
  pause_30_min,  // 17
  pause_1_h,  // 18
  pause_2_h,  // 19
  resume,  // 20
  permission_title,  // 21
  permission_body,  // 22
  permission_button,  // 23
  refused_title,  // 24
  refused_body,  // 25
  no_pointer_title,  // 26
  no_pointer_body,  // 27
  wayland_title,  // 28
  wayland_body,  // 29
  awake_refused_title,  // 30
  awake_refused_body,  // 31
  engine_stopped_title,  // 32
  engine_stopped_body,  // 33
  update_details,  // 34
  whats_new,  // 35
  hide_whats_new,  // 36
  settings,  // 37
  active,  // 38
  active_caption,  // 39
  move_every,  // 40
  minutes_unit,  // 41
  active_hours,  // 42
  active_hours_caption,  // 43
  active_hours_off_caption,  // 44
  from,  // 45
  to,  // 46
  start_earlier,  // 47
  start_later,  // 48
  end_earlier,  // 49
  end_later,  // 50
  start_with_system,  // 51
  language,  // 52
  theme,  // 53
  pearl,  // 54
  graphite,  // 55
  hide_to_tray,  // 56
  quit,  // 57
  day_letter_mon,  // 58
  day_letter_tue,  // 59
  day_letter_wed,  // 60
  day_letter_thu,  // 61
  day_letter_fri,  // 62
  day_letter_sat,  // 63
  day_letter_sun,  // 64
  day_name_mon,  // 65
  day_name_tue,  // 66
  day_name_wed,  // 67
  day_name_thu,  // 68
  day_name_fri,  // 69
  day_name_sat,  // 70
  day_name_sun,  // 71
  day_short_mon,  // 72
  day_short_tue,  // 73
  day_short_wed,  // 74
  day_short_thu,  // 75
  day_short_fri,  // 76
  day_short_sat,  // 77
  day_short_sun,  // 78
  no_day,  // 79
  every_day,  // 80
  tray_running,  // 81
  tray_off,  // 82
  tray_outside_hours,  // 83
  tray_blocked_permission,  // 84
  tray_blocked_refused,  // 85
  tray_blocked_no_pointer,  // 86
  tray_stopped,  // 87
  tray_pause,  // 88
  tray_pause_for,  // 89
  tray_30_minutes,  // 90
  tray_1_hour,  // 91
  tray_2_hours,  // 92
  tray_open,  // 93
};
static_assert(static_cast<std::size_t>(Text::tray_open) + 1 == kTextSlots);

// The slot of the given day (0 = Monday) in a run of seven slots starting at `monday`
// (day letters, day names or short day names).
constexpr Text day_text(Text monday, std::size_t day) {
  return static_cast<Text>(static_cast<std::size_t>(monday) + day);
}

struct TextTable {
  std::array<std::string_view, kTextSlots> slots;

  constexpr std::string_view operator[](Text t) const { return slots[static_cast<std::size_t>(t)]; }
};

// Patterns for the texts that carry values, filled with fmt: "{}" takes the next value,
// "{:02}" a number of at least two digits.
struct TextTemplates {
  std::string_view title;
  std::string_view paused_until;
  std::string_view random_wait;
  std::string_view minutes_seconds;
  std::string_view hours_minutes_seconds;
  std::string_view time_of_day;
  std::string_view autostart_error;
  std::string_view volatile_place;
  std::string_view version_available;
  std::string_view current_version;
  std::string_view moved_at;
  std::string_view user_active_at;
  std::string_view refused_at;
  std::string_view outside_hours_resume;
  std::string_view outside_hours_no_day;
  std::string_view day_range;
  std::string_view hours_window;
  std::string_view today;
  std::string_view tomorrow;
  std::string_view on_day;
  std::string_view tray_tooltip;
  std::string_view update_to;
  std::array<std::string_view, 4> move_every_labels;
};

// French for `French`, English for everything else.
const TextTable& text_table(Language language);
const TextTemplates& text_templates(Language language);

// Each language under its own name, whatever the current language.
std::string_view language_own_name(Language language);

}  // namespace lwk
